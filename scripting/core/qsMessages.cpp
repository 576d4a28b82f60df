// Message table of the scripting engine.
#include "qsMessages.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace cave::qs {

namespace {

// One entry of the table: a message number and its plain ASCII text.
struct Message {
    int number;
    const char* text;
};

// Sorted by number.
constexpr Message kMessages[] = {
    {901, "Events"},
    {902, "Export"},
    {903, "Import"},
    {904, "Messages"},
    {905, "Module"},
    {906, "Toolbox"},
    {907, "Variables"},
    {908, ", but found '<name>' instead."},
    {909, "<name> could not be compiled"},
    {910, "addition"},
    {911, "Assignment"},
    {912, "Boolean"},
    {913, "Calc"},
    {914, "Character"},
    {915, "Class"},
    {916, "Code Toolbox: Data"},
    {917, "Code Toolbox: Language"},
    {918, "Code Toolbox: Report Objects"},
    {919, "Code"},
    {920, "Compile Completed: 0 Errors"},
    {921, "Compile"},
    {922, "concatenation"},
    {923, "Constants"},
    {924, "Conversion"},
    {925, "Could not compile program: <name>"},
    {926, "Could not run program: <name>"},
    {927, "Data"},
    {928, "DateTime"},
    {929, "Declarations"},
    {930, "Definition"},
    {931, "division"},
    {932, "equal"},
    {933, "Error: <name>, Line <no>"},
    {934, "Event Handlers"},
    {935, "Events for <name>"},
    {936, "Reserved Word"},
    {937, "Expected: <name> or <name>"},
    {938, "Expected: <name>"},
    {939, "Format"},
    {940, "Global"},
    {941, "greater than or equal"},
    {942, "greater than"},
    {943, "integer division"},
    {944, "Language"},
    {945, "less than or equal"},
    {946, "less than"},
    {947, "logical and"},
    {948, "logical or"},
    {949, "logical xor"},
    {950, "Math"},
    {951, "Module View"},
    {953, "Name"},
    {954, "negation"},
    {955, "New Function"},
    {956, "New Procedure"},
    {957, "New"},
    {958, "not equal"},
    {959, "Numeric"},
    {960, "Objects"},
    {961, "Other"},
    {962, "Programs"},
    {963, "Properties for <name>"},
    {964, "Property"},
    {965, "Read Only"},
    {966, "Relational"},
    {967, "remainder"},
    {968, "Report Bands"},
    {969, "Report Code file"},
    {970, "Report Objects"},
    {971, "Revert"},
    {972, "Save"},
    {973, "sign identity"},
    {974, "sign negation"},
    {975, "String"},
    {976, "subtraction"},
    {977, "type check: ObjectRef is ClassRef"},
    {978, "Type"},
    {979, "typecast: ObjectRef as ClassRef"},
    {980, "Unary"},
    {981, "Unknown"},
    {982, "Value"},
    {983, "variable | object.property := expression;"},
    {984, "Variables for <name>"},
    {986, "Function"},
    {987, "Statement"},
    {988, "Data Type"},
    {989, "Operator"},
    {990, "Enumerated Type"},
    {991, "<identifier> is a system constant, and cannot be used as an identifier."},
    {992, "<identifier> is already declared as a global variable."},
    {993, "<identifier> is already declared as a global constant."},
    {994, "Identifier redeclared: <identifier>."},
    {995, "Incompatible types."},
    {996, "Invalid parameter."},
    {997, "Missing the reserved word 'procedure' or 'function'."},
    {998, "Missing the program name."},
    {999, "Missing a right parentheses."},
    {1901, "<identifier> is not type identifier."},
    {1902, "Parser error."},
    {1903, "Undeclared identifier: <identifier>."},
    {1904, "Unexpected end of source."},
    {1905, "Unexpected token: <identifier>"},
    {1906, "Nesting limit reached: statements and arguments nest at most <no> levels deep."},
    {1907, "Expression size limit reached: an expression holds at most <no> operators."},
    {1908, "Source size limit reached: a program holds at most <no> bytes."},
};

} // namespace

QString qlLoadStr(int number)
{
    // Binary search over kMessages, which must stay sorted by number; an entry out of order could
    // be missed.
    auto it = std::lower_bound(std::begin(kMessages), std::end(kMessages), number,
                               [](const Message& m, int n) { return m.number < n; });
    // An unknown number, including a gap such as 952 or 985, gives an empty string.
    if (it == std::end(kMessages) || it->number != number)
        return QString();
    return QString::fromLatin1(it->text);
}

QString qlSetMessageParameters(const QString& text)
{
    // Any run of ASCII letters in angle brackets counts as a placeholder. Example: "Error: <name>,
    // Line <no>" becomes "Error: %s, Line %s".
    static const QRegularExpression placeholder(QStringLiteral("<[A-Za-z]+>"));
    QString result = text;
    return result.replace(placeholder, QStringLiteral("%s"));
}

QString qsSetErrorMessageParms(const QString& text)
{
    QString result = text;
    // Only these three placeholders are replaced, and others such as <no> stay. Example:
    // "Expected: <name> or <name>" becomes "Expected: %s or %s".
    for (const char* name : {"<identifier>", "<type>", "<name>"})
        result.replace(QLatin1String(name), QLatin1String("%s"));
    return result;
}

QString qsFormat(const QString& pattern, const QStringList& args)
{
    QString result;
    // The reserve is only a starting size; the string still grows as needed.
    result.reserve(pattern.size() + 32);
    int next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // Only "%s" is a placeholder, so a lone '%' or any other "%x" is copied as is.
        if (pattern[i] == QLatin1Char('%') && i + 1 < pattern.size() && pattern[i + 1] == QLatin1Char('s')) {
            // Arguments are used in order. A placeholder beyond the last argument becomes empty,
            // and extra arguments are ignored. Example: "Expected: %s or %s" with the single
            // argument "then" gives "Expected: then or ".
            if (next < args.size())
                result += args[next];
            ++next;
            // Skips the 's' so it is not copied into the result.
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}

} // namespace cave::qs
