/*
 * Reads a JSON report template into a TqlReport, checking all of it before anything changes.
 * readInto parses the bytes and runs a Parser, which builds every setting and band into a separate
 * staging report. The Parser records every problem as a TemplateError with a path such as
 * report.bands[2].items[0], and it continues after each one. Only when no error was found does the
 * target take the staging report's layout and the declared master links; otherwise the target is
 * left as it was. TemplateReader wraps this for files and raw bytes, and templateErrorsText joins
 * the errors into one text.
 */
#include "TemplateReader.h"

#include "TemplateMessages.h"

#include "MemData.h"

#include <QColor>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace cave::report {

namespace {

// ---- key sets ------------------------------------------------------------------------

const QStringList kRootKeys = {QStringLiteral("format"), QStringLiteral("version"), QStringLiteral("report"),
                               QStringLiteral("code")};
// The keys allowed on the report object; checkKeys reports any other key as UnknownKey.
const QStringList kReportKeys = {QStringLiteral("name"),     QStringLiteral("paper"),    QStringLiteral("orientation"),
                                 QStringLiteral("margins"),  QStringLiteral("units"),    QStringLiteral("passes"),
                                 QStringLiteral("columns"),  QStringLiteral("pipeline"), QStringLiteral("pipelines"),
                                 QStringLiteral("handlers"), QStringLiteral("events"),   QStringLiteral("bands"),
                                 QStringLiteral("groups")};
// A sub-report's report object may hold only these keys: it has no page, pipeline declarations or
// handlers of its own.
const QStringList kChildKeys = {QStringLiteral("pipeline"), QStringLiteral("bands"), QStringLiteral("groups")};
const QStringList kBandKeys = {QStringLiteral("kind"),    QStringLiteral("name"),   QStringLiteral("height"),
                               QStringLiteral("visible"), QStringLiteral("events"), QStringLiteral("items")};
const QStringList kGroupKeys = {QStringLiteral("name"),          QStringLiteral("field"),  QStringLiteral("newPage"),
                                QStringLiteral("reprintHeader"), QStringLiteral("header"), QStringLiteral("footer")};
// The keys every item kind accepts; itemKeys appends each kind's own keys to these.
const QStringList kCommonItemKeys = {QStringLiteral("kind"),    QStringLiteral("name"),  QStringLiteral("left"),
                                     QStringLiteral("top"),     QStringLiteral("width"), QStringLiteral("height"),
                                     QStringLiteral("visible"), QStringLiteral("events")};
const QStringList kTextKeys = {QStringLiteral("font"),     QStringLiteral("alignment"),    QStringLiteral("background"),
                               QStringLiteral("wordWrap"), QStringLiteral("autoSize"),     QStringLiteral("fit"),
                               QStringLiteral("minSize"),  QStringLiteral("displayFormat")};
const QStringList kDataKeys = {QStringLiteral("pipeline"), QStringLiteral("field")};
const QStringList kFrameKeys = {QStringLiteral("brush"), QStringLiteral("pen"), QStringLiteral("penWidth")};

// Works on a fresh copy on each call, so appending with << never changes the shared key sets. A
// kind not handled by the switch gets only the common keys.
QStringList itemKeys(ItemKind kind)
{
    QStringList keys = kCommonItemKeys;
    switch (kind) {
    case ItemKind::Label:
        return keys << kTextKeys << QStringLiteral("caption");
    case ItemKind::DBText:
        return keys << kTextKeys << kDataKeys;
    case ItemKind::DBCalc:
        return keys << kTextKeys << kDataKeys << QStringLiteral("calc") << QStringLiteral("resetGroup");
    case ItemKind::Memo:
        return keys << kTextKeys << QStringLiteral("lines") << QStringLiteral("text") << QStringLiteral("stretch");
    case ItemKind::DBMemo:
        return keys << kTextKeys << kDataKeys << QStringLiteral("stretch");
    case ItemKind::RichText:
        return keys << kTextKeys << kDataKeys << QStringLiteral("html") << QStringLiteral("stretch");
    case ItemKind::SystemVariable:
        return keys << kTextKeys << QStringLiteral("variable");
    case ItemKind::Image:
        return keys << QStringLiteral("file") << QStringLiteral("sizing");
    case ItemKind::Shape:
        return keys << kFrameKeys << QStringLiteral("shape");
    case ItemKind::Line:
        return keys << QStringLiteral("position") << QStringLiteral("pen") << QStringLiteral("penWidth");
    case ItemKind::Region:
        return keys << kFrameKeys << QStringLiteral("items");
    case ItemKind::BarCode:
        return keys << kDataKeys << QStringLiteral("symbology") << QStringLiteral("data") << QStringLiteral("showText")
                    << QStringLiteral("colour") << QStringLiteral("font");
    case ItemKind::CheckBox:
        return keys << kDataKeys << QStringLiteral("checked") << QStringLiteral("checkedValue")
                    << QStringLiteral("colour");
    case ItemKind::SubReport:
        return keys << QStringLiteral("report") << QStringLiteral("code");
    }
    return keys;
}

// These are the kinds that may handle OnGetText. They are the same seven kinds that itemKeys gives
// kTextKeys, and the two lists must stay in step.
bool isTextKind(ItemKind k)
{
    switch (k) {
    case ItemKind::Label:
    case ItemKind::DBText:
    case ItemKind::DBCalc:
    case ItemKind::Memo:
    case ItemKind::DBMemo:
    case ItemKind::RichText:
    case ItemKind::SystemVariable:
        return true;
    default:
        return false;
    }
}

// What a template may ask for: lengths on the page (mm), font sizes and pen
// widths (points), items in one band, characters of one text.
constexpr double kMaxLengthMm = 2000;
constexpr double kMaxFontSize = 1000;
constexpr double kMaxPenWidth = 100;
// The count comes from itemCount, which also includes the direct children of regions.
constexpr int kMaxItemsPerBand = 1000;
constexpr int kMaxTextLength = 10000;

// Counts the band's items plus the direct children of each region; for example, 3 items, one of
// them a region holding 4, give 7. Items of a region inside a region are not added, and a
// non-object entry counts as one.
int itemCount(const QJsonArray& items)
{
    int n = int(items.size());
    for (const QJsonValue& v : items)
        n += int(v.toObject().value(QStringLiteral("items")).toArray().size());
    return n;
}

// The field types a pipeline declaration may name; any other type is a FieldType error, though the
// field is still kept in the declaration.
const QStringList kFieldTypes = {QStringLiteral("string"),   QStringLiteral("integer"), QStringLiteral("float"),
                                 QStringLiteral("currency"), QStringLiteral("date"),    QStringLiteral("dateTime"),
                                 QStringLiteral("time"),     QStringLiteral("boolean"), QStringLiteral("memo"),
                                 QStringLiteral("blob"),     QStringLiteral("picture")};

std::pair<int, int> lineColumn(const QByteArray& bytes, int offset)
{
    int line = 1;
    int column = 1;
    for (int i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// ---- the parser ------------------------------------------------------------------------

// Fields a (child) report's items may name: per pipeline, upper-case names;
// a pipeline with no known fields is not checked.
struct FieldScope {
    // The layout's own pipeline, which checkField uses for items and groups that name a field
    // without a pipeline; empty when the layout has none.
    QString pipeline;
    // The names of the layout's groups, gathered before any band is parsed, so that a DBCalc's
    // resetGroup can be checked against them.
    QStringList groups;
};

// Walks one template and records every problem instead of stopping at the first. Settings and
// bands go into m_staging; m_target is only read, for its pipelines, their fields and its
// handlers. One Parser serves one parseRoot call. Its name set grows across the main layout and
// every sub-report, so band, group and item names must be unique across all of them.
class Parser {
  public:
    Parser(TqlReport& target, TqlReport& staging) : m_target(target), m_staging(staging) {}

    void parseRoot(const QJsonObject& root);
    QList<TemplateError> errors() const { return m_errors; }
    const QList<PipelineDeclaration>& declarations() const { return m_declarations; }

  private:
    // errors and values
    void error(const QString& where, const char* key, const QStringList& args = {})
    {
        // Each error keeps its key and arguments as well as the English text, so
        // templateErrorsText can show it in another language later.
        const QString k = QLatin1String(key);
        m_errors.append(TemplateError(where, templateMessage(k, args), k, args));
    }
    void checkKeys(const QJsonObject& o, const QStringList& allowed, const QString& where);
    double number(const QJsonObject& o, const char* key, const QString& where, double fallback);
    // A number from `low` to `high`; `messageKey` says in what unit when it is not.
    double bounded(const QJsonObject& o, const char* key, const QString& where, double fallback, double low,
                   double high, const char* messageKey);
    // A length in report units that lies from 0 to kMaxLengthMm on the page.
    double length(const QJsonObject& o, const char* key, const QString& where, double fallback);
    // A text of at most kMaxTextLength characters.
    QString text(const QJsonObject& o, const char* key, const QString& where);
    bool boolean(const QJsonObject& o, const char* key, const QString& where, bool fallback);
    QString string(const QJsonObject& o, const char* key, const QString& where, const QString& fallback = QString());
    QColor colour(const QJsonObject& o, const char* key, const QString& where, const QColor& fallback);
    template <typename E, int N>
    E word(const QJsonObject& o, const char* key, const char* const (&names)[N], const QString& where, E fallback);
    QJsonObject object(const QJsonObject& o, const char* key, const QString& where);
    QJsonArray array(const QJsonObject& o, const char* key, const QString& where);
    QJsonObject code(const QJsonObject& o, const QString& where);

    // report parts
    void parsePage(const QJsonObject& r, const QString& where);
    void parseColumns(const QJsonObject& r, const QString& where);
    void parsePipelines(const QJsonObject& r, const QString& where);
    void parseHandlers(const QJsonObject& r, const QString& where);
    void parseLayout(const QJsonObject& r, TqlCustomReport& into, const QString& where, bool child);
    void parseGroup(const QJsonObject& g, TqlCustomReport& into, const FieldScope& scope, const QString& where);
    void parseBandBody(const QJsonObject& b, TqlBand& band, const FieldScope& scope, const QString& where,
                       const QStringList& extraKeys);
    std::unique_ptr<TqlPrintable> parseItem(const QJsonObject& o, const FieldScope& scope, const QString& where);
    void parseTextProperties(const QJsonObject& o, TqlCustomText& t, const QString& where);
    void parseFont(const QJsonObject& o, ReportFont& font, const QString& where);
    void parseDataBinding(const QJsonObject& o, TqlPrintable& item, const FieldScope& scope, const QString& where,
                          bool required);
    void parseKindProperties(const QJsonObject& o, TqlPrintable& item, const FieldScope& scope, const QString& where);
    void parseEvents(const QJsonObject& o, TqlComponent& c, const QList<EventKind>& allowed, const QString& where);

    // names
    void claimName(const QString& name, const QString& where);
    bool pipelineKnown(const QString& name) const;
    void checkField(const QString& pipeline, const QString& field, const QString& where);
    QStringList fieldsOf(const QString& pipeline) const;

    // Only read during parsing: known pipelines, their table fields and the handler list come from
    // here.
    TqlReport& m_target;
    // Receives everything the parser builds; readInto hands it to the target only when the error
    // list is empty.
    TqlReport& m_staging;
    QList<TemplateError> m_errors;
    // The names claimed so far by bands, groups and items.
    QSet<QString> m_names;
    // The report's "handlers" entries that passed, in file order, passed whole to the staging
    // report.
    QStringList m_handlers;
    // Pipeline declarations in file order. fieldsOf falls back to them when a pipeline's table has
    // no fields yet, and readInto applies their master links.
    QList<PipelineDeclaration> m_declarations;
};

// Each unknown key is a separate error that names the key, and keys are case-sensitive.
void Parser::checkKeys(const QJsonObject& o, const QStringList& allowed, const QString& where)
{
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!allowed.contains(it.key()))
            error(where, "UnknownKey", {it.key()});
    }
}

// A missing key gives the fallback with no error. A present value that is not a number, including
// a string such as "12", gives MustBeNumber and the fallback. The other typed readers below follow
// the same pattern.
double Parser::number(const QJsonObject& o, const char* key, const QString& where, double fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return fallback;
    if (!v.isDouble()) {
        error(where, "MustBeNumber", {QLatin1String(key)});
        return fallback;
    }
    return v.toDouble();
}

double Parser::bounded(const QJsonObject& o, const char* key, const QString& where, double fallback, double low,
                       double high, const char* messageKey)
{
    // The fallback is range-checked too, so callers pass fallbacks that are in range. Example: a
    // margin is bounded from 0 to 2000 with fallback 10, so -5 gives MillimetreRange and 10.
    const double v = number(o, key, where, fallback);
    if (v >= low && v <= high)
        return v;
    error(where, messageKey, {QLatin1String(key), QString::number(low), QString::number(high)});
    return fallback;
}

double Parser::length(const QJsonObject& o, const char* key, const QString& where, double fallback)
{
    const double v = number(o, key, where, fallback);
    // The test uses the value converted to millimetres with the staging report's units, which
    // parsePage sets before any length is read; the value returned stays in report units.
    const double mm = m_staging.toMm(v);
    if (mm >= 0 && mm <= kMaxLengthMm)
        return v;
    error(where, "LengthRange", {QLatin1String(key), QString::number(kMaxLengthMm)});
    return fallback;
}

QString Parser::text(const QJsonObject& o, const char* key, const QString& where)
{
    const QString t = string(o, key, where);
    // Length is counted in QString UTF-16 units. A text over the limit is reported as TextTooLong
    // and dropped entirely, not cut short.
    if (t.size() <= kMaxTextLength)
        return t;
    error(where, "TextTooLong", {QLatin1String(key), QString::number(kMaxTextLength)});
    return {};
}

bool Parser::boolean(const QJsonObject& o, const char* key, const QString& where, bool fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return fallback;
    if (!v.isBool()) {
        error(where, "MustBeBoolean", {QLatin1String(key)});
        return fallback;
    }
    return v.toBool();
}

// An empty string is returned as it is, so callers that treat empty as missing cannot tell the two
// apart.
QString Parser::string(const QJsonObject& o, const char* key, const QString& where, const QString& fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return fallback;
    if (!v.isString()) {
        error(where, "MustBeText", {QLatin1String(key)});
        return fallback;
    }
    return v.toString();
}

QColor Parser::colour(const QJsonObject& o, const char* key, const QString& where, const QColor& fallback)
{
    // An empty or missing value means the fallback, and "none" means no colour (an invalid
    // QColor). Any other text must be a name QColor accepts, such as "red" or "#ff0000".
    const QString text = string(o, key, where);
    if (text.isEmpty())
        return fallback;
    if (text == QLatin1String("none"))
        return QColor();
    if (!QColor::isValidColorName(text)) {
        error(where, "NotAColour", {QLatin1String(key), text});
        return fallback;
    }
    return QColor::fromString(text);
}

template <typename E, int N>
E Parser::word(const QJsonObject& o, const char* key, const char* const (&names)[N], const QString& where, E fallback)
{
    // Words are compared exactly, so "Detail" does not match "detail". An empty or missing word
    // gives the fallback without an error.
    const QString text = string(o, key, where);
    if (text.isEmpty())
        return fallback;
    if (const auto v = enumFromName<E>(names, text))
        return *v;
    // The error lists every allowed word; for orientation this is "portrait, landscape".
    QStringList allowed;
    for (const char* n : names)
        allowed << QLatin1String(n);
    error(where, "UnknownWord", {QLatin1String(key), text, allowed.join(QStringLiteral(", "))});
    return fallback;
}

QJsonObject Parser::object(const QJsonObject& o, const char* key, const QString& where)
{
    // A missing key gives an empty object, which callers then read as all defaults.
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return {};
    if (!v.isObject()) {
        error(where, "MustBeObject", {QLatin1String(key)});
        return {};
    }
    return v.toObject();
}

QJsonArray Parser::array(const QJsonObject& o, const char* key, const QString& where)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return {};
    if (!v.isArray()) {
        error(where, "MustBeList", {QLatin1String(key)});
        return {};
    }
    return v.toArray();
}

// A "code" object: kept whole; its "ProgramStream", when there, is base 64 text.
QJsonObject Parser::code(const QJsonObject& o, const QString& where)
{
    // A missing or non-object "code" gives an empty object, which is returned as it is.
    const QJsonObject c = object(o, "code", where);
    const QJsonValue stream = c.value(QStringLiteral("ProgramStream"));
    if (stream.isUndefined())
        return c;
    // At the root, whose place is "(root)", the place becomes just "code"; anywhere else ".code"
    // is appended, as in report.bands[0].items[2].code.
    const QString cw = where.startsWith(QLatin1Char('(')) ? QStringLiteral("code") : where + QStringLiteral(".code");
    // The stream is decoded only to check it: the decoded bytes are discarded and the object is
    // kept in its JSON form. A bad stream drops the whole code object.
    if (!stream.isString() ||
        !QByteArray::fromBase64Encoding(stream.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors)) {
        error(cw, "NotBase64");
        return {};
    }
    return c;
}

void Parser::claimName(const QString& name, const QString& where)
{
    // Nameless components are not tracked, so any number of them may share the empty name.
    if (name.isEmpty())
        return;
    // The duplicate is reported at the second place where the name appears, and the name stays
    // claimed.
    if (m_names.contains(name))
        error(where, "DuplicateName", {name});
    m_names.insert(name);
}

bool Parser::pipelineKnown(const QString& name) const
{
    // Known means the target report already has such a pipeline, not just that the template
    // declares one.
    return m_target.findPipeline(name) != nullptr;
}

QStringList Parser::fieldsOf(const QString& pipeline) const
{
    QStringList fields;
    // A pipeline whose table already has fields uses those names, upper-cased. The template's
    // declarations are consulted only when there are no table fields.
    if (TqlDBPipeline* p = m_target.findPipeline(pipeline); p && p->table() && p->table()->fieldCount() > 0) {
        for (const QString& f : p->fieldNames())
            fields << f.toUpper();
        return fields;
    }
    for (const PipelineDeclaration& d : m_declarations) {
        // Declarations match the pipeline name without regard to case, and every matching
        // declaration adds its fields, so a pipeline declared twice contributes both field lists.
        if (d.name.compare(pipeline, Qt::CaseInsensitive) == 0) {
            for (const FieldDeclaration& f : d.fields)
                fields << f.name.toUpper();
        }
    }
    return fields;
}

void Parser::checkField(const QString& pipeline, const QString& field, const QString& where)
{
    // A field needs some pipeline: either its own or the layout's.
    if (pipeline.isEmpty()) {
        error(where, "FieldWithoutPipeline", {field});
        return;
    }
    if (!pipelineKnown(pipeline))
        return; // reported where the pipeline is named
    const QStringList fields = fieldsOf(pipeline);
    // Fields are compared without regard to case by upper-casing both sides. An empty field list
    // (no table fields and no declared ones) accepts any field.
    if (!fields.isEmpty() && !fields.contains(field.toUpper()))
        error(where, "UnknownField", {field, pipeline});
}

// ---- root and report -----------------------------------------------------------------------

void Parser::parseRoot(const QJsonObject& root)
{
    const QString where = QStringLiteral("(root)");
    checkKeys(root, kRootKeys, where);
    const QJsonValue format = root.value(QStringLiteral("format"));
    // Each of the following root checks ends parsing when it fails, leaving only that error and
    // any unknown root keys. A missing format reads as an empty string and fails here.
    if (format.toString() != QLatin1String(kTemplateFormat)) {
        error(where, "NotATemplate", {QLatin1String(kTemplateFormat)});
        return;
    }
    const QJsonValue version = root.value(QStringLiteral("version"));
    // The version must be a JSON number equal to its own integer and at least 1: 2 passes, while
    // 2.5 and 0 fail, and the string "2" fails because it is not a number.
    if (!version.isDouble() || version.toDouble() != double(version.toInt()) || version.toInt() < 1) {
        error(where, "BadVersion");
        return;
    }
    if (version.toInt() > kTemplateVersion) {
        error(where, "NewerVersion", {QString::number(version.toInt()), QString::number(kTemplateVersion)});
        return;
    }
    if (!root.value(QStringLiteral("report")).isObject()) {
        error(where, "ReportMissing");
        return;
    }
    // The code module is set before the report object is read. A bad ProgramStream gives an error
    // and an empty module, but parsing goes on.
    m_staging.setCodeModule(code(root, where));
    const QJsonObject r = root.value(QStringLiteral("report")).toObject();
    const QString rw = QStringLiteral("report");
    checkKeys(r, kReportKeys, rw);
    m_staging.setName(string(r, "name", rw));
    // Order matters here: parsePage sets the units that length() converts with, so it must run
    // before parseColumns and every band.
    parsePage(r, rw);
    parseColumns(r, rw);
    parsePipelines(r, rw);
    parseHandlers(r, rw);
    // Only these three events are accepted on the report itself.
    parseEvents(r, m_staging, {EventKind::BeforePrint, EventKind::EndFirstPass, EventKind::AfterPrint}, rw);
    // The main layout is parsed with child false, so every band kind except group bands is
    // allowed. Its own pipeline is checked in parsePipelines instead of here.
    parseLayout(r, m_staging, rw, false);
}

void Parser::parsePage(const QJsonObject& r, const QString& where)
{
    const QJsonValue paper = r.value(QStringLiteral("paper"));
    // paper is either one of the paper words or an object giving a custom size.
    if (paper.isObject()) {
        const QJsonObject p = paper.toObject();
        checkKeys(p, {QStringLiteral("width"), QStringLiteral("height")}, where + QStringLiteral(".paper"));
        const double w = number(p, "width", where + QStringLiteral(".paper"), 0);
        const double h = number(p, "height", where + QStringLiteral(".paper"), 0);
        // A custom size is in millimetres whatever the units, above 0 and up to 2000. A missing
        // width or height counts as 0 and fails, and a failed size leaves the staging report's
        // paper unchanged.
        if (!(w > 0 && h > 0 && w <= kMaxLengthMm && h <= kMaxLengthMm))
            error(where + QStringLiteral(".paper"), "PaperSize", {QString::number(kMaxLengthMm)});
        else
            m_staging.setPaper(PaperKind::Custom, QSizeF(w, h));
    } else {
        // A missing paper word means A4.
        m_staging.setPaper(word(r, "paper", names::kPaperKinds, where, PaperKind::A4));
    }
    m_staging.setOrientation(word(r, "orientation", names::kOrientations, where, Orientation::Portrait));
    m_staging.setUnits(word(r, "units", names::kReportUnits, where, ReportUnits::Millimetres));
    const QJsonObject m = object(r, "margins", where);
    const QString mw = where + QStringLiteral(".margins");
    checkKeys(m, {QStringLiteral("left"), QStringLiteral("top"), QStringLiteral("right"), QStringLiteral("bottom")},
              mw);
    // Margins are in millimetres whatever the units. Each defaults to 10 and must lie from 0 to
    // 2000; a margin out of range falls back to 10.
    const auto margin = [&](const char* key) { return bounded(m, key, mw, 10, 0, kMaxLengthMm, "MillimetreRange"); };
    m_staging.setMarginsMm(QMarginsF(margin("left"), margin("top"), margin("right"), margin("bottom")));
    // Example: left and right margins of 100 and 110 on a 210 mm wide page sum to 210, which
    // already counts as no printable area. The error is reported, but the margins stay set.
    const QSizeF page = m_staging.pageSizeMm();
    const QMarginsF margins = m_staging.marginsMm();
    if (margins.left() + margins.right() >= page.width() || margins.top() + margins.bottom() >= page.height())
        error(mw, "NoPrintableArea", {QString::number(page.width()), QString::number(page.height())});
    // The value is stored even when it is invalid, because any error makes readInto discard the
    // staging report anyway.
    const double passes = number(r, "passes", where, 1);
    if (passes != 1 && passes != 2)
        error(where, "Passes");
    m_staging.setPasses(int(passes));
}

void Parser::parseColumns(const QJsonObject& r, const QString& where)
{
    const QJsonObject c = object(r, "columns", where);
    const QString cw = where + QStringLiteral(".columns");
    checkKeys(
        c, {QStringLiteral("count"), QStringLiteral("width"), QStringLiteral("spacing"), QStringLiteral("direction")},
        cw);
    ColumnSettings cs;
    // count must be a whole number from 1 to 20; 2.5 or 0 is an error and leaves cs.count at its
    // default.
    const double count = number(c, "count", cw, 1);
    if (count < 1 || count > 20 || count != double(int(count)))
        error(cw, "ColumnCount");
    else
        cs.count = int(count);
    // Width and spacing are lengths in report units and default to 0.
    cs.width = length(c, "width", cw, 0);
    cs.spacing = length(c, "spacing", cw, 0);
    cs.direction = word(c, "direction", names::kColumnDirections, cw, ColumnDirection::Across);
    m_staging.setColumns(cs);
}

void Parser::parsePipelines(const QJsonObject& r, const QString& where)
{
    const QJsonArray list = array(r, "pipelines", where);
    for (int i = 0; i < list.size(); ++i) {
        // Places are built from the list position, as in report.pipelines[1].
        const QString pw = QStringLiteral("%1.pipelines[%2]").arg(where).arg(i);
        // A non-object entry reads as an empty object and so fails as PipelineName.
        const QJsonObject p = list[i].toObject();
        checkKeys(p,
                  {QStringLiteral("name"), QStringLiteral("master"), QStringLiteral("links"), QStringLiteral("fields")},
                  pw);
        PipelineDeclaration d;
        d.name = string(p, "name", pw);
        if (d.name.isEmpty()) {
            error(pw, "PipelineName");
            // A nameless pipeline is skipped entirely, so its fields and links go unchecked.
            continue;
        }
        // Only pipelines the target already has may be declared. An unknown one is reported, but
        // its declaration is still kept for the field checks.
        if (!pipelineKnown(d.name))
            error(pw, "UnknownData", {d.name});
        const QJsonArray fields = array(p, "fields", pw);
        for (int f = 0; f < fields.size(); ++f) {
            const QString fw = QStringLiteral("%1.fields[%2]").arg(pw).arg(f);
            const QJsonObject fo = fields[f].toObject();
            checkKeys(fo, {QStringLiteral("name"), QStringLiteral("type")}, fw);
            // A field with no type is a string.
            FieldDeclaration fd{string(fo, "name", fw), string(fo, "type", fw, QStringLiteral("string"))};
            if (fd.name.isEmpty())
                error(fw, "FieldName");
            if (!kFieldTypes.contains(fd.type))
                error(fw, "FieldType", {fd.type});
            d.fields.append(fd);
        }
        d.master = string(p, "master", pw);
        const QJsonArray links = array(p, "links", pw);
        for (int l = 0; l < links.size(); ++l) {
            const QJsonObject lo = links[l].toObject();
            const QString lw = QStringLiteral("%1.links[%2]").arg(pw).arg(l);
            checkKeys(lo, {QStringLiteral("master"), QStringLiteral("detail")}, lw);
            // Links are stored unchecked here and checked in the loop below.
            d.links.append({string(lo, "master", lw), string(lo, "detail", lw)});
        }
        m_declarations.append(d);
    }
    // Links are checked once every pipeline's fields are known.
    for (int i = 0; i < m_declarations.size(); ++i) {
        const PipelineDeclaration& d = m_declarations[i];
        const QString pw = QStringLiteral("%1.pipelines[%2]").arg(where).arg(i);
        // Only detail pipelines, the ones that name a master, have links to check.
        if (d.master.isEmpty())
            continue;
        if (!pipelineKnown(d.master)) {
            error(pw, "UnknownMaster", {d.master});
            continue;
        }
        if (d.links.isEmpty())
            error(pw, "MasterLinks");
        for (const FieldLink& link : d.links) {
            // Each link's master field must belong to the master pipeline and its detail field to
            // this pipeline. A pipeline with an empty field list accepts any field.
            checkField(d.master, link.masterField, pw);
            checkField(d.name, link.detailField, pw);
        }
    }
    // The main pipeline is looked up in the target, and it needs no declaration.
    const QString main = string(r, "pipeline", where);
    if (!main.isEmpty() && !pipelineKnown(main))
        error(where, "UnknownPipeline", {main});
}

void Parser::parseHandlers(const QJsonObject& r, const QString& where)
{
    const QJsonArray list = array(r, "handlers", where);
    for (const QJsonValue& v : list) {
        // A non-string or empty entry is reported and left out; the other names keep their order.
        if (!v.isString() || v.toString().isEmpty())
            error(where + QStringLiteral(".handlers"), "HandlerNames");
        else
            m_handlers << v.toString();
    }
    // The list is set even when some entries failed, since those errors alone keep the template
    // from loading.
    m_staging.setDeclaredHandlers(m_handlers);
}

void Parser::parseEvents(const QJsonObject& o, TqlComponent& c, const QList<EventKind>& allowed, const QString& where)
{
    const QJsonObject events = object(o, "events", where);
    for (auto it = events.begin(); it != events.end(); ++it) {
        // Event names are template words compared exactly. An event that is valid elsewhere but
        // not on this component, such as onGetText on a band, is reported as UnknownEvent.
        const auto kind = eventKindFromName(it.key());
        if (!kind || !allowed.contains(*kind)) {
            error(where, "UnknownEvent", {it.key()});
            continue;
        }
        // A handler that is not a string reads as empty and fails as EventHandler.
        const QString handler = it.value().toString();
        if (handler.isEmpty()) {
            error(where, "EventHandler", {it.key()});
            continue;
        }
        // Handlers are checked against the target report's own list, not the template's "handlers"
        // array. An unknown handler is reported, but its name is still recorded on the component.
        if (!m_target.handlers().contains(handler))
            error(where, "UnknownHandler", {handler});
        c.setEventHandlerName(*kind, handler);
    }
}

// ---- layout ------------------------------------------------------------------------------

void Parser::parseLayout(const QJsonObject& r, TqlCustomReport& into, const QString& where, bool child)
{
    FieldScope scope;
    // The layout's pipeline becomes the default for data items and group fields. For a child
    // layout it is checked here; the main layout's pipeline is checked in parsePipelines.
    scope.pipeline = string(r, "pipeline", where);
    if (child && !scope.pipeline.isEmpty() && !pipelineKnown(scope.pipeline))
        error(where, "UnknownPipeline", {scope.pipeline});
    into.setPipelineName(scope.pipeline);
    const QJsonArray groups = array(r, "groups", where);
    // Group names are gathered before the bands, so a DBCalc in any band can name a group listed
    // later. A nameless or non-object group adds an empty name.
    for (const QJsonValue& g : groups)
        scope.groups << g.toObject().value(QStringLiteral("name")).toString();
    const QJsonArray bands = array(r, "bands", where);
    for (int i = 0; i < bands.size(); ++i) {
        const QString bw = QStringLiteral("%1.bands[%2]").arg(where).arg(i);
        if (!bands[i].isObject()) {
            error(bw, "BandObject");
            continue;
        }
        const QJsonObject b = bands[i].toObject();
        const QString kindWord = string(b, "kind", bw);
        const auto kind = bandKindFromName(kindWord);
        // Group headers and footers may not appear among the plain bands, because each belongs
        // inside its group object.
        if (!kind || *kind == BandKind::GroupHeader || *kind == BandKind::GroupFooter) {
            if (kind)
                error(bw, "GroupBands");
            else
                error(bw, "UnknownBandKind", {kindWord});
            continue;
        }
        // A sub-report layout accepts only title, column header, detail and summary bands.
        if (child && *kind != BandKind::Title && *kind != BandKind::ColumnHeader && *kind != BandKind::Detail &&
            *kind != BandKind::Summary) {
            error(bw, "SubReportBand", {kindWord});
            continue;
        }
        // Each band kind appears at most once per layout. The first one wins, and any later one is
        // reported and skipped.
        if (into.band(*kind)) {
            error(bw, "SecondBand", {kindWord});
            continue;
        }
        parseBandBody(b, into.addBand(*kind), scope, bw, {});
    }
    // Groups are parsed after the bands, in file order.
    for (int i = 0; i < groups.size(); ++i)
        parseGroup(groups[i].toObject(), into, scope, QStringLiteral("%1.groups[%2]").arg(where).arg(i));
}

void Parser::parseGroup(const QJsonObject& g, TqlCustomReport& into, const FieldScope& scope, const QString& where)
{
    checkKeys(g, kGroupKeys, where);
    const QString name = string(g, "name", where);
    const QString field = string(g, "field", where);
    // A group can get both errors, and it is added anyway with whatever name and field it has.
    if (name.isEmpty())
        error(where, "GroupName");
    if (field.isEmpty())
        error(where, "GroupField");
    else
        checkField(scope.pipeline, field, where);
    // Group names share one set with band and item names.
    claimName(name, where);
    TqlGroup& group = into.addGroup(name, field);
    group.setNewPage(boolean(g, "newPage", where, false));
    group.setReprintHeader(boolean(g, "reprintHeader", where, false));
    const QJsonObject header = object(g, "header", where);
    const QJsonObject footer = object(g, "footer", where);
    // An empty or missing header or footer object leaves that band at its defaults.
    if (!header.isEmpty())
        parseBandBody(header, group.header(), scope, where + QStringLiteral(".header"), {});
    if (!footer.isEmpty())
        parseBandBody(footer, group.footer(), scope, where + QStringLiteral(".footer"), {});
}

void Parser::parseBandBody(const QJsonObject& b, TqlBand& band, const FieldScope& scope, const QString& where,
                           const QStringList& extraKeys)
{
    // extraKeys lets a caller allow more keys; every call in this file passes none.
    checkKeys(b, kBandKeys + extraKeys, where);
    band.setName(string(b, "name", where));
    claimName(band.name(), where);
    // The band's current height is the fallback, so a missing height keeps it.
    band.setHeight(length(b, "height", where, band.height()));
    band.SetVisible(boolean(b, "visible", where, true));
    parseEvents(b, band, {EventKind::BeforePrint, EventKind::BeforeGenerate}, where);
    const QJsonArray items = array(b, "items", where);
    // The limit is checked before any item is parsed. When it is exceeded, the band gets none of
    // its items and their own errors are not listed.
    if (const int count = itemCount(items); count > kMaxItemsPerBand) {
        error(where, "TooManyItems", {QString::number(count), QString::number(kMaxItemsPerBand)});
        return;
    }
    for (int i = 0; i < items.size(); ++i) {
        const QString iw = QStringLiteral("%1.items[%2]").arg(where).arg(i);
        // An item of unknown kind comes back null and is left out, but the index in the place
        // still counts it.
        if (auto item = parseItem(items[i].toObject(), scope, iw))
            band.addItem(std::move(item));
    }
}

std::unique_ptr<TqlPrintable> Parser::parseItem(const QJsonObject& o, const FieldScope& scope, const QString& where)
{
    const QString kindWord = string(o, "kind", where);
    const auto kind = itemKindFromName(kindWord);
    if (!kind) {
        error(where, "UnknownItemKind", {kindWord});
        return nullptr;
    }
    // Allowed keys depend on the kind, so a caption on a dbText item is an UnknownKey error.
    checkKeys(o, itemKeys(*kind), where);
    std::unique_ptr<TqlPrintable> item = createItem(*kind);
    item->setName(string(o, "name", where));
    claimName(item->name(), where);
    // The default geometry is left 0, top 0, width 20 and height 5, in report units.
    item->setGeometry(length(o, "left", where, 0), length(o, "top", where, 0), length(o, "width", where, 20),
                      length(o, "height", where, 5));
    item->SetVisible(boolean(o, "visible", where, true));
    QList<EventKind> events{EventKind::OnPrint};
    if (isTextKind(*kind))
        events << EventKind::OnGetText;
    parseEvents(o, *item, events, where);
    // Text properties go to any item that is a TqlCustomText; this is decided by the item's type,
    // not by isTextKind.
    if (auto* text = dynamic_cast<TqlCustomText*>(item.get()))
        parseTextProperties(o, *text, where);
    parseKindProperties(o, *item, scope, where);
    return item;
}

void Parser::parseFont(const QJsonObject& o, ReportFont& font, const QString& where)
{
    const QJsonObject f = object(o, "font", where);
    const QString fw = where + QStringLiteral(".font");
    checkKeys(f,
              {QStringLiteral("family"), QStringLiteral("size"), QStringLiteral("bold"), QStringLiteral("italic"),
               QStringLiteral("underline"), QStringLiteral("colour")},
              fw);
    font.family = string(f, "family", fw, font.family);
    // A missing size keeps the font's current size, and an out-of-range size gives FontSize and
    // also keeps the current one.
    const double size = number(f, "size", fw, font.size);
    if (size > 0 && size <= kMaxFontSize)
        font.size = size;
    else
        error(fw, "FontSize", {QString::number(kMaxFontSize)});
    font.bold = boolean(f, "bold", fw, font.bold);
    font.italic = boolean(f, "italic", fw, font.italic);
    font.underline = boolean(f, "underline", fw, font.underline);
    font.colour = colour(f, "colour", fw, font.colour);
}

void Parser::parseTextProperties(const QJsonObject& o, TqlCustomText& t, const QString& where)
{
    parseFont(o, t.font(), where);
    t.setAlignment(word(o, "alignment", names::kTextAlignments, where, TextAlignment::Left));
    t.setBackground(colour(o, "background", where, QColor()));
    t.setWordWrap(boolean(o, "wordWrap", where, false));
    t.setAutoSize(boolean(o, "autoSize", where, false));
    // The default fit follows the word wrap read just above: Wrap when it is on, Elide when it is
    // off. An explicit fit overrides either.
    t.setFit(word(o, "fit", names::kTextFits, where, t.wordWrap() ? TextFit::Wrap : TextFit::Elide));
    // The minimum runs from 0.5 up to the font size. The fallback is the smaller of the current
    // minimum and the font size, so an 8-point font with a minimum of 10 defaults to 8.
    t.setMinFontSize(
        bounded(o, "minSize", where, std::min(t.minFontSize(), t.font().size), 0.5, t.font().size, "MinSizeRange"));
    t.SetDisplayFormat(text(o, "displayFormat", where));
}

void Parser::parseDataBinding(const QJsonObject& o, TqlPrintable& item, const FieldScope& scope, const QString& where,
                              bool required)
{
    const QString pipeline = string(o, "pipeline", where);
    const QString field = string(o, "field", where);
    // Both values are stored as given, even when empty, before any check.
    item.setDataPipeline(pipeline);
    item.setDataField(field);
    if (!pipeline.isEmpty() && !pipelineKnown(pipeline))
        error(where, "UnknownPipeline", {pipeline});
    if (field.isEmpty()) {
        // required is true for dbText and dbMemo, and for dbCalc unless it counts; the other bound
        // kinds may leave the field empty.
        if (required)
            error(where, "FieldMissing");
        return;
    }
    // An item without its own pipeline is checked against the layout's pipeline; if neither names
    // one, the error is FieldWithoutPipeline.
    checkField(pipeline.isEmpty() ? scope.pipeline : pipeline, field, where);
}

void Parser::parseKindProperties(const QJsonObject& o, TqlPrintable& item, const FieldScope& scope,
                                 const QString& where)
{
    switch (item.kind()) {
    case ItemKind::Label:
        static_cast<TqlLabel&>(item).SetCaption(text(o, "caption", where));
        break;
    case ItemKind::DBText:
    case ItemKind::DBMemo:
        parseDataBinding(o, item, scope, where, true);
        // Stretch is read only when the item is a TqlMemo; for dbText, stretch is not among the
        // allowed keys anyway.
        if (auto* memo = dynamic_cast<TqlMemo*>(&item))
            memo->setStretch(boolean(o, "stretch", where, false));
        break;
    case ItemKind::DBCalc: {
        auto& calc = static_cast<TqlDBCalc&>(item);
        calc.setCalcKind(word(o, "calc", names::kCalcKinds, where, CalcKind::Sum));
        // A count needs no field; every other calculation does.
        parseDataBinding(o, item, scope, where, calc.calcKind() != CalcKind::Count);
        calc.setResetGroup(string(o, "resetGroup", where));
        // The reset group must be one of this layout's group names, compared exactly.
        if (!calc.resetGroup().isEmpty() && !scope.groups.contains(calc.resetGroup()))
            error(where, "UnknownGroup", {calc.resetGroup()});
        break;
    }
    case ItemKind::Memo: {
        auto& memo = static_cast<TqlMemo&>(item);
        QStringList lines;
        for (const QJsonValue& v : array(o, "lines", where))
            lines << v.toString();
        // "text" wins over "lines" when both are given. It is split at newlines, so "a\nb" becomes
        // two lines. A non-string entry in "lines" becomes an empty line.
        if (o.contains(QStringLiteral("text")))
            lines = string(o, "text", where).split(QLatin1Char('\n'));
        // The limit applies to the joined text including its newlines; over it, the memo gets no
        // lines at all.
        if (lines.join(QLatin1Char('\n')).size() > kMaxTextLength) {
            error(where, "TextTooLong", {QStringLiteral("text"), QString::number(kMaxTextLength)});
            lines.clear();
        }
        memo.setLines(lines);
        memo.setStretch(boolean(o, "stretch", where, false));
        break;
    }
    case ItemKind::RichText: {
        auto& rich = static_cast<TqlRichText&>(item);
        rich.setHtml(text(o, "html", where));
        parseDataBinding(o, item, scope, where, false);
        rich.setStretch(boolean(o, "stretch", where, false));
        break;
    }
    case ItemKind::SystemVariable:
        static_cast<TqlSystemVariable&>(item).setVariable(
            word(o, "variable", names::kSystemVariableKinds, where, SystemVariableKind::PageNo));
        break;
    case ItemKind::Image: {
        auto& image = static_cast<TqlImage&>(item);
        // The file name is stored without any check.
        image.setFileName(string(o, "file", where));
        image.setSizing(word(o, "sizing", names::kImageSizings, where, ImageSizing::Normal));
        break;
    }
    case ItemKind::Shape: {
        auto& shape = static_cast<TqlShape&>(item);
        shape.setShapeType(word(o, "shape", names::kShapeTypes, where, ShapeType::Rectangle));
        // The brush, pen and pen width default to the shape's current values.
        shape.setBrushColour(colour(o, "brush", where, shape.brushColour()));
        shape.setPenColour(colour(o, "pen", where, shape.penColour()));
        shape.setPenWidth(bounded(o, "penWidth", where, shape.penWidth(), 0, kMaxPenWidth, "PointRange"));
        break;
    }
    case ItemKind::Line: {
        auto& line = static_cast<TqlLine&>(item);
        line.setPosition(word(o, "position", names::kLinePositions, where, LinePosition::Top));
        line.setPenColour(colour(o, "pen", where, line.penColour()));
        line.setPenWidth(bounded(o, "penWidth", where, line.penWidth(), 0, kMaxPenWidth, "PointRange"));
        break;
    }
    case ItemKind::Region: {
        auto& region = static_cast<TqlRegion&>(item);
        region.setBrushColour(colour(o, "brush", where, QColor()));
        region.setPenColour(colour(o, "pen", where, QColor(Qt::black)));
        // A region's pen width defaults to 0, its pen to black and its brush to none.
        region.setPenWidth(bounded(o, "penWidth", where, 0, 0, kMaxPenWidth, "PointRange"));
        const QJsonArray items = array(o, "items", where);
        for (int i = 0; i < items.size(); ++i) {
            // Region children go through parseItem with the same scope and the same name set. A
            // sub-report child is reported and dropped.
            if (auto child = parseItem(items[i].toObject(), scope, QStringLiteral("%1.items[%2]").arg(where).arg(i))) {
                if (child->kind() == ItemKind::SubReport)
                    error(where, "SubReportInRegion");
                else
                    region.addItem(std::move(child));
            }
        }
        break;
    }
    case ItemKind::BarCode: {
        auto& bar = static_cast<TqlBarCode&>(item);
        // code39 is the only symbology, and a missing one means code39.
        const QString symbology = string(o, "symbology", where, QStringLiteral("code39"));
        if (symbology != QLatin1String("code39"))
            error(where, "UnknownSymbology", {symbology});
        // Both the fixed data and a field binding are read, and neither is required.
        bar.SetData(text(o, "data", where));
        parseDataBinding(o, item, scope, where, false);
        bar.setShowText(boolean(o, "showText", where, true));
        bar.setBarColour(colour(o, "colour", where, QColor(Qt::black)));
        parseFont(o, bar.font(), where);
        break;
    }
    case ItemKind::CheckBox: {
        auto& box = static_cast<TqlCheckBox&>(item);
        box.setChecked(boolean(o, "checked", where, false));
        parseDataBinding(o, item, scope, where, false);
        box.setCheckedValue(string(o, "checkedValue", where));
        box.setColour(colour(o, "colour", where, QColor(Qt::black)));
        break;
    }
    case ItemKind::SubReport: {
        auto& sub = static_cast<TqlSubReport&>(item);
        // The child layout reads the sub-report's own report object, which is limited to pipeline,
        // bands and groups. A missing object gives a layout with no bands.
        const QJsonObject r = object(o, "report", where);
        const QString rw = where + QStringLiteral(".report");
        checkKeys(r, kChildKeys, rw);
        parseLayout(r, sub.report(), rw, true);
        // The sub-report's code comes from the item's "code" key, not from inside its report
        // object.
        sub.report().setCodeModule(code(o, where));
        break;
    }
    }
}

QList<TemplateError> readInto(TqlReport& report, const QByteArray& bytes, QList<PipelineDeclaration>* declarations)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        // A JSON syntax error is the only error reported, with its line and column; nothing else
        // is checked.
        const auto [line, column] = lineColumn(bytes, parseError.offset);
        TemplateError e{QString(), QString(), QStringLiteral("MalformedJson"), {parseError.errorString()}};
        e.where = templateMessage(QStringLiteral("AtLineColumn"), {QString::number(line), QString::number(column)});
        e.message = templateMessage(e.key, e.args);
        e.line = line;
        e.column = column;
        return {e};
    }
    // An array or any other non-object top-level value is rejected before the parser runs.
    if (!doc.isObject())
        return {
            {QStringLiteral("(root)"), templateMessage(QStringLiteral("NotAnObject")), QStringLiteral("NotAnObject")}};
    // A fresh staging report receives everything, so a template with errors leaves the target
    // untouched.
    TqlReport staging;
    Parser parser(report, staging);
    parser.parseRoot(doc.object());
    // Declarations are handed back even when there were errors.
    if (declarations)
        *declarations = parser.declarations();
    if (!parser.errors().isEmpty())
        return parser.errors();
    // Valid whole: the layout is replaced and declared links applied.
    report.takeSettingsAndLayout(staging);
    for (const PipelineDeclaration& d : parser.declarations()) {
        if (!d.master.isEmpty())
            report.findPipeline(d.name)->setMasterLink(report.findPipeline(d.master), d.links);
    }
    return {};
}

} // namespace

// Builds the message through text, a lookup shaped like templateMessage, so the caller can supply
// one that reads its language files. The result is a heading, then up to ten lines of "place:
// message", then a count of the errors left out.
QString templateErrorsText(const QString& file, const QList<TemplateError>& errors, const TemplateText& text)
{
    constexpr int kShown = 10;
    const auto place = [&text](const TemplateError& e) {
        // A JSON syntax error is placed by line and column. Other errors are placed by their path,
        // and the two special places are translated.
        if (e.line > 0)
            return text(QStringLiteral("AtLineColumn"), {QString::number(e.line), QString::number(e.column)});
        if (e.where == QLatin1String("(root)"))
            return text(QStringLiteral("AtRoot"), {});
        if (e.where == QLatin1String("(file)"))
            return text(QStringLiteral("AtFile"), {});
        return e.where; // a path in the file: report.bands[2].items[0]
    };
    QStringList lines{text(QStringLiteral("CannotLoad"), {file})};
    const int shown = std::min<int>(kShown, int(errors.size()));
    for (int i = 0; i < shown; ++i) {
        const TemplateError& e = errors[i];
        // An error without a key falls back to its stored message.
        lines << place(e) + QStringLiteral(": ") + (e.key.isEmpty() ? e.message : text(e.key, e.args));
    }
    // Example: 13 errors show 10 lines and then "(3 more)".
    if (errors.size() > shown)
        lines << text(QStringLiteral("More"), {QString::number(errors.size() - shown)});
    return lines.join(QLatin1Char('\n'));
}

// The exception's what() text is always English, built with templateMessage. The file and the
// error list are kept for a caller that wants to show them another way.
TemplateLoadError::TemplateLoadError(const QString& file, const QList<TemplateError>& errors)
    : std::runtime_error(templateErrorsText(file, errors, templateMessage).toStdString()), m_file(file),
      m_errors(errors)
{
}

void TemplateReader::loadInto(TqlReport& report, const QString& file)
{
    QFile f(file);
    // An empty name and an unreadable file each become a single error at "(file)", and it is
    // thrown instead of returned.
    if (file.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        const QString key = file.isEmpty() ? QStringLiteral("NoFile") : QStringLiteral("CannotRead");
        const QStringList args = file.isEmpty() ? QStringList() : QStringList{f.errorString()};
        throw TemplateLoadError(file, {{QStringLiteral("(file)"), templateMessage(key, args), key, args}});
    }
    // The whole file is read at once before parsing.
    const QList<TemplateError> errors = read(report, f.readAll());
    if (!errors.isEmpty())
        throw TemplateLoadError(file, errors);
}

QList<TemplateError> TemplateReader::read(TqlReport& report, const QByteArray& bytes)
{
    // Returns the errors instead of throwing; an empty list means the report's layout was
    // replaced.
    return readInto(report, bytes, nullptr);
}

QList<PipelineDeclaration> TemplateReader::declaredPipelines(const QByteArray& bytes)
{
    QList<PipelineDeclaration> out;
    // Reads the declarations without any checks and without a report. Malformed JSON or a missing
    // report gives an empty list, and only nameless entries are dropped.
    const QJsonObject r = QJsonDocument::fromJson(bytes).object().value(QStringLiteral("report")).toObject();
    for (const QJsonValue& v : r.value(QStringLiteral("pipelines")).toArray()) {
        const QJsonObject p = v.toObject();
        PipelineDeclaration d;
        d.name = p.value(QStringLiteral("name")).toString();
        d.master = p.value(QStringLiteral("master")).toString();
        for (const QJsonValue& l : p.value(QStringLiteral("links")).toArray())
            d.links.append({l.toObject().value(QStringLiteral("master")).toString(),
                            l.toObject().value(QStringLiteral("detail")).toString()});
        // A missing type reads as "string", as it does in the parser.
        for (const QJsonValue& f : p.value(QStringLiteral("fields")).toArray())
            d.fields.append({f.toObject().value(QStringLiteral("name")).toString(),
                             f.toObject().value(QStringLiteral("type")).toString(QStringLiteral("string"))});
        if (!d.name.isEmpty())
            out.append(d);
    }
    return out;
}

QStringList TemplateReader::declaredHandlers(const QByteArray& bytes)
{
    QStringList out;
    const QJsonObject r = QJsonDocument::fromJson(bytes).object().value(QStringLiteral("report")).toObject();
    // Entries are taken as they are: a non-string entry becomes an empty name and stays in the
    // list.
    for (const QJsonValue& v : r.value(QStringLiteral("handlers")).toArray())
        out << v.toString();
    return out;
}

} // namespace cave::report
