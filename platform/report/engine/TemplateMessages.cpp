/*
 * Holds the English texts of template load errors in one table and fills in their placeholders.
 * templateMessages exposes the whole table with its size, for code that needs every key.
 * templateMessage finds a key by linear search, copies its text and substitutes the arguments by
 * position. The parser stores each error's key and arguments next to this English text, so
 * templateErrorsText can rebuild the message in another language from the same key.
 */
#include "TemplateMessages.h"

#include <iterator>

namespace cave::report {

namespace {

// Keys must be unique, because templateMessage returns the first match. The entries after the
// inner comment are not errors: templateErrorsText uses them to build the heading, the place of
// each error and the count of errors not shown.
const TemplateMessage kMessages[] = {
    {"UnknownKey", "unknown key \"%1\""},
    {"MustBeNumber", "\"%1\" must be a number"},
    {"MustBeBoolean", "\"%1\" must be true or false"},
    {"MustBeText", "\"%1\" must be a text"},
    {"NotAColour", "\"%1\" is not a colour: %2"},
    {"UnknownWord", "unknown %1 \"%2\" (one of %3)"},
    {"MustBeObject", "\"%1\" must be an object"},
    {"MustBeList", "\"%1\" must be a list"},
    {"NotBase64", "\"ProgramStream\" must be base 64 text"},
    {"DuplicateName", "duplicate name \"%1\""},
    {"FieldWithoutPipeline", "field \"%1\" without a pipeline"},
    {"UnknownField", "unknown field \"%1\" of pipeline \"%2\""},
    {"NotATemplate", "not a report template (format \"%1\" expected)"},
    {"BadVersion", "\"version\" must be a whole number from 1"},
    {"NewerVersion", "version %1 is newer than this program reads (%2)"},
    {"ReportMissing", "\"report\" object missing"},
    {"PaperSize", "a custom paper needs a width and a height above 0 and up to %1 mm"},
    {"MillimetreRange", "\"%1\" must be from %2 to %3 mm"},
    {"NoPrintableArea", "the margins leave no printable area on a %1 x %2 mm page"},
    {"Passes", "\"passes\" must be 1 or 2"},
    {"ColumnCount", "\"count\" must be a whole number from 1 to 20"},
    {"PipelineName", "a pipeline needs a name"},
    {"UnknownData", "unknown pipeline \"%1\" (the report has no such data)"},
    {"FieldName", "a field needs a name"},
    {"FieldType", "unknown field type \"%1\""},
    {"UnknownMaster", "unknown master pipeline \"%1\""},
    {"MasterLinks", "a master pipeline needs links"},
    {"UnknownPipeline", "unknown pipeline \"%1\""},
    {"HandlerNames", "handler names must be texts"},
    {"UnknownEvent", "unknown event \"%1\" here"},
    {"EventHandler", "event \"%1\" needs a handler name"},
    {"UnknownHandler", "unknown handler \"%1\""},
    {"BandObject", "a band must be an object"},
    {"GroupBands", "group bands belong in \"groups\""},
    {"UnknownBandKind", "unknown band kind \"%1\""},
    {"SubReportBand", "a sub-report has no %1 band"},
    {"SecondBand", "a second %1 band"},
    {"GroupName", "a group needs a name"},
    {"GroupField", "a group needs a field"},
    {"UnknownItemKind", "unknown item kind \"%1\""},
    {"LengthRange", "\"%1\" must be from 0 to %2 mm on the page"},
    {"TooManyItems", "a band holds %1 items, more than %2"},
    {"TextTooLong", "\"%1\" is longer than %2 characters"},
    {"FontSize", "\"size\" must be above 0 and up to %1 points"},
    {"PointRange", "\"%1\" must be from %2 to %3 points"},
    {"MinSizeRange", "\"%1\" must be from %2 to %3 points (the font size)"},
    {"FieldMissing", "\"field\" missing"},
    {"UnknownGroup", "unknown group \"%1\""},
    {"SubReportInRegion", "a sub-report cannot sit in a region"},
    {"UnknownSymbology", "unknown symbology \"%1\" (code39)"},
    {"MalformedJson", "malformed JSON: %1"},
    {"NotAnObject", "the template must be a JSON object"},
    {"NoFile", "no template file named"},
    {"CannotRead", "%1"},
    // How the errors are put together.
    {"CannotLoad", "The report template %1 cannot be loaded:"},
    {"AtLineColumn", "line %1, column %2"},
    {"AtRoot", "(root)"},
    {"AtFile", "(file)"},
    {"More", "(%1 more)"},
};

} // namespace

// count must point to a valid int. It receives the number of entries, and the returned pointer
// stays valid for the life of the program because the table is static.
const TemplateMessage* templateMessages(int* count)
{
    *count = int(std::size(kMessages));
    return kMessages;
}

QString templateMessage(const QString& key, const QStringList& args)
{
    for (const TemplateMessage& m : kMessages) {
        if (key == QLatin1String(m.key)) {
            // Placeholders beyond the arguments stay as written; for example, "unknown field
            // \"%1\" of pipeline \"%2\"" given only one argument keeps its %2.
            QString text = QString::fromUtf8(m.english);
            // Filled from the last so that "%1" does not eat the "1" of "%10".
            for (int i = int(args.size()); i >= 1; --i)
                text.replace(QLatin1Char('%') + QString::number(i), args[i - 1]);
            return text;
        }
    }
    // An unknown key comes back as the key text itself, so a mistyped key shows up in the message
    // instead of an empty line.
    return key;
}

} // namespace cave::report
