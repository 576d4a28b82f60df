// The language catalogue, predefined constants and the message table.
#include "ScriptTestSupport.h"
#include "qsClass.h"
#include "qsLangInfo.h"
#include "qsMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

using namespace cave::qs;

namespace {

// The word lookup ignores case ("BEGIN", "downto"). "xor" is not a reserved word, although the
// operator list names it.
TEST(Catalogue, ReservedWordLookups)
{
    const TqsReservedWordInfoList& words = TqsReservedWordInfoList::instance();
    TqsTokenType kind = ttUnknown;
    EXPECT_TRUE(words.IsReservedWord("BEGIN", kind));
    EXPECT_EQ(kind, ttBegin);
    EXPECT_TRUE(words.IsReservedWord("downto", kind));
    EXPECT_EQ(kind, ttDownTo);
    EXPECT_FALSE(words.IsReservedWord("xor", kind));
    QByteArray word;
    EXPECT_TRUE(words.IsReservedWordTokenType(ttUpArrow, word));
    EXPECT_EQ(word, "^");
    EXPECT_TRUE(words.IsReservedWordTokenType(ttWhile, word));
    EXPECT_EQ(word, "while");
    EXPECT_FALSE(words.IsReservedWordTokenType(ttIdentifier, word));
    // A failed reverse lookup clears the output: word held "while" before this call.
    EXPECT_TRUE(word.isEmpty());
    // One word per kind from ttUpArrow (11) to ttWhile (57): 57 - 11 + 1 = 47.
    EXPECT_EQ(words.count(), 47);
}

TEST(Catalogue, OperatorsInOrderWithTheirTexts)
{
    // The 22 entries are indexed from 0 in catalogue order, and "+" appears three times (Math,
    // String, Unary).
    const TqsOperatorInfoList list;
    ASSERT_EQ(list.count(), 22);
    TqsLangInfo info;
    ASSERT_TRUE(list.GetLangInfo(0, info));
    EXPECT_EQ(info.category, QStringLiteral("Assignment"));
    EXPECT_EQ(info.description, QStringLiteral("variable | object.property := expression;"));
    ASSERT_TRUE(list.GetLangInfo(9, info));
    EXPECT_EQ(info.name, QStringLiteral("*"));
    EXPECT_EQ(info.description, QStringLiteral("multiplication"));
    ASSERT_TRUE(list.GetLangInfo(5, info));
    // Entry 5 ("as") has its own usage text; most entries use their name as usage, as the full
    // table further down shows.
    EXPECT_EQ(info.usage, QStringLiteral("Object as ClassRef"));
    ASSERT_TRUE(list.GetLangInfo(21, info));
    EXPECT_EQ(info.category, QStringLiteral("Unary"));
    EXPECT_EQ(info.description, QStringLiteral("sign negation"));

    // A lookup by name returns the Math entry for "+", not the String or Unary one that share the
    // name.
    ASSERT_TRUE(qsGetLangInfo(qslkOperator, QStringLiteral("+"), info));
    EXPECT_EQ(info.category, QStringLiteral("Math"));
    EXPECT_EQ(info.description, QStringLiteral("addition"));
    EXPECT_EQ(qsGetLangInfoHelpContext(info), QStringLiteral("Math_QSP_Operator"));
}

TEST(Catalogue, DataTypesStatementsAndHelpKeys)
{
    TqsLangInfo info;
    // The data-type lookup ignores case: "boolean" finds the entry named "Boolean".
    ASSERT_TRUE(qsGetLangInfo(qslkDataType, QStringLiteral("boolean"), info));
    EXPECT_EQ(info.description, QStringLiteral("True, False"));
    EXPECT_EQ(qsGetLangInfoHelpContext(info), QStringLiteral("Boolean_QSP_DataType"));
    // The 13 data-type entries include Color, which qsIsType maps to dtInteger and
    // qsGetDataTypeAsString does not name.
    EXPECT_EQ(TqsDataTypeInfoList().count(), 13);

    // Statement names contain spaces and dots, and usage texts break lines with CR LF.
    ASSERT_TRUE(qsGetLangInfo(qslkStatement, QStringLiteral("repeat loop"), info));
    EXPECT_EQ(info.usage, QStringLiteral("repeat\r\n  statement;\r\n  statement;\r\nuntil expression;"));
    EXPECT_EQ(qsGetLangInfoHelpContext(info), QStringLiteral("TqsRepeatLoop_QSP_Statement"));
    ASSERT_TRUE(qsGetLangInfo(qslkStatement, QStringLiteral("begin..end"), info));
    // begin..end has an empty class name in the full statement table below, yet it still gets a
    // help key of its own.
    EXPECT_EQ(qsGetLangInfoHelpContext(info), QStringLiteral("TqsBeginEndBlock_QSP_Statement"));

    // Enumerated values are looked up by value name; True reports its type, Boolean, as its
    // category.
    ASSERT_TRUE(qsGetLangInfo(qslkEnumeratedType, QStringLiteral("True"), info));
    EXPECT_EQ(info.category, QStringLiteral("Boolean"));
    EXPECT_EQ(qsGetLangInfoHelpContext(info), QStringLiteral("Boolean_QSP_Type"));

    ASSERT_TRUE(qsGetLangInfo(qslkReservedWord, QStringLiteral("until"), info));
    EXPECT_EQ(info.tokenType, ttUntil);
    // Reserved words carry their token kind but have no help key, so the key is an empty string.
    EXPECT_EQ(qsGetLangInfoHelpContext(info), QString());

    EXPECT_EQ(qsGetLangKindAsString(qslkEnumeratedType), QStringLiteral("Enumerated Type"));
    EXPECT_EQ(qsGetLangKindAsString(qslkReservedWord), QStringLiteral("Reserved Word"));
}

TEST(Catalogue, FunctionsComeFromTheRegistry)
{
    TqsLangInfo info;
    // The function lookup ignores case ("copy" finds Copy). The description is the declaration and
    // the usage is a sample call.
    ASSERT_TRUE(qsGetLangInfo(qslkFunction, QStringLiteral("copy"), info));
    EXPECT_EQ(info.category, QStringLiteral("String"));
    EXPECT_EQ(info.description, QStringLiteral("function Copy(S: String; Index, Count: Integer): String;"));
    EXPECT_EQ(info.usage, QStringLiteral("Copy(S, Index, Count);"));
    EXPECT_EQ(qsGetLangInfoHelpContext(info), QStringLiteral("TqsCopyFunction_QSP_Function"));
    ASSERT_TRUE(qsGetLangInfo(qslkFunction, QStringLiteral("MessageBeep"), info));
    // A function without parameters has a usage of just its name and a semicolon.
    EXPECT_EQ(info.usage, QStringLiteral("MessageBeep;"));
}

TEST(Catalogue, SystemConstants)
{
    struct Case {
        QByteArray name;
        QByteArray text; // AsString of the value
    };
    // Constant names match regardless of case ("CLRED"). Values are compared through AsString, and
    // the dt constants yield names rather than numbers.
    for (const Case& c : {Case{"CLRED", "255"}, Case{"clNone", "536870911"}, Case{"clBtnFace", "-16777201"},
                          Case{"dtFile", "TextFile"}, Case{"dtArchive", "ArchiveFile"}}) {
        TqsValue* value = nullptr;
        ASSERT_TRUE(qsIsSystemConstant(c.name, value)) << c.name.constData();
        // The caller owns the returned value, and unique_ptr frees it on each pass even when a
        // later EXPECT fails.
        std::unique_ptr<TqsValue> owned(value);
        EXPECT_EQ(value->AsString(), c.text) << c.name.constData();
    }
    TqsValue* value = nullptr;
    // Near misses of real constant names are not constants.
    EXPECT_FALSE(qsIsSystemConstant("dFile", value));
    EXPECT_FALSE(qsIsSystemConstant("clHighlightText", value)); // spelled clHightlightText
    ASSERT_TRUE(qsIsSystemConstant("null", value));
    std::unique_ptr<TqsValue> owned(value);
    // null is a predefined constant whose value is a Variant.
    EXPECT_EQ(value->DataType(), dtVariant);
}

TEST(Catalogue, MessagesAndPlaceholders)
{
    EXPECT_EQ(qlLoadStr(933), QStringLiteral("Error: <name>, Line <no>"));
    EXPECT_EQ(qlLoadStr(1905), QStringLiteral("Unexpected token: <identifier>"));
    // Numbers without a text, such as 952 and 985, load as an empty string.
    EXPECT_EQ(qlLoadStr(952), QString());
    EXPECT_EQ(qlLoadStr(985), QString());
    // qlSetMessageParameters makes the placeholders fillable by qsFormat, which fills them in
    // order: <name> gets "P" and <no> gets "3".
    EXPECT_EQ(qsFormat(qlSetMessageParameters(qlLoadStr(933)), {QStringLiteral("P"), QStringLiteral("3")}),
              QStringLiteral("Error: P, Line 3"));
    // An argument that itself contains %s is inserted as it is and not expanded again, so the
    // second slot still receives "b".
    EXPECT_EQ(qsFormat(QStringLiteral("%s and %s"), {QStringLiteral("%s"), QStringLiteral("b")}),
              QStringLiteral("%s and b"));
}

// Every catalogue text, letter for letter, in the catalogue's own order.
TEST(Catalogue, EveryMessageText)
{
    const struct {
        int number;
        const char* text;
    } messages[] = {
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
    // Every listed number must load exactly its text.
    for (const auto& m : messages)
        EXPECT_EQ(qlLoadStr(m.number), QString::fromLatin1(m.text)) << m.number;
    // Every other number from 900 to 1999 must load empty. This covers the gaps at 952, 985 and
    // 1000 to 1900, and a new message fails here until it is added to the table.
    for (int number = 900; number < 2000; ++number) {
        const bool listed =
            std::any_of(std::begin(messages), std::end(messages), [&](const auto& m) { return m.number == number; });
        if (!listed) {
            EXPECT_EQ(qlLoadStr(number), QString()) << number;
        }
    }
}

TEST(Catalogue, EveryReservedWordWithItsKind)
{
    // The words are listed in token-kind order from ttUpArrow; the loop relies on these kinds
    // being consecutive.
    const char* const words[] = {
        "^",    "*",     "(",   ")",  "-",         "+",      "=",    "[",   "]",        ":",   ";",     "<",
        ">",    ",",     ".",   "/",  ":=",        "<=",     ">=",   "<>",  "..",       "and", "as",    "begin",
        "case", "const", "div", "do", "downto",    "else",   "end",  "for", "function", "if",  "in",    "is",
        "mod",  "not",   "of",  "or", "procedure", "repeat", "then", "to",  "until",    "var", "while",
    };
    const TqsReservedWordInfoList& list = TqsReservedWordInfoList::instance();
    // Kept as an int stepped once per word and cast back, because an unscoped enum has no built-in
    // increment.
    int kind = ttUpArrow;
    for (const char* word : words) {
        TqsTokenType found = ttUnknown;
        // Upper-casing each word tests the case-insensitive lookup; toUpper leaves the symbol
        // words unchanged.
        EXPECT_TRUE(list.IsReservedWord(QByteArray(word).toUpper(), found)) << word;
        EXPECT_EQ(found, TqsTokenType(kind)) << word;
        QByteArray spelled;
        EXPECT_TRUE(list.IsReservedWordTokenType(TqsTokenType(kind), spelled));
        EXPECT_EQ(spelled, word);
        TqsLangInfo info;
        // List entries start at 0, so kind - ttUpArrow maps ttUpArrow to entry 0 and ttWhile to
        // entry 46.
        ASSERT_TRUE(list.GetLangInfo(kind - ttUpArrow, info));
        EXPECT_EQ(info.name, QString::fromLatin1(word));
        EXPECT_EQ(info.usage, QString::fromLatin1(word));
        // Reserved-word entries hold only a name and a usage, and both are the word itself.
        EXPECT_TRUE(info.category.isEmpty() && info.description.isEmpty()) << word;
        ++kind;
    }
    // Ending one past ttWhile (58) proves the word list and the enum have the same length.
    EXPECT_EQ(kind, ttWhile + 1);
}

TEST(Catalogue, EveryOperatorDataTypeAndStatement)
{
    struct Row {
        const char* category;
        const char* name;
        const char* description;
        const char* usage;
    };
    // A null usage in a row means the usage must equal the name. An ASSERT failing inside the
    // lambda ends only the lambda, and the next check call still runs.
    auto check = [](const TqsLangInfoList& list, const std::vector<Row>& rows) {
        ASSERT_EQ(list.count(), int(rows.size()));
        for (int i = 0; i < list.count(); ++i) {
            TqsLangInfo info;
            ASSERT_TRUE(list.GetLangInfo(i, info));
            const Row& row = rows[size_t(i)];
            EXPECT_EQ(info.category, QString::fromLatin1(row.category)) << row.name;
            EXPECT_EQ(info.name, QString::fromLatin1(row.name));
            EXPECT_EQ(info.description, QString::fromLatin1(row.description)) << row.name;
            EXPECT_EQ(info.usage, QString::fromLatin1(row.usage ? row.usage : row.name)) << row.name;
        }
    };
    // The operators appear in catalogue order, grouped by category; the three "+" rows differ only
    // in category and description.
    check(TqsOperatorInfoList(), {
                                     {"Assignment", ":=", "variable | object.property := expression;", nullptr},
                                     {"Boolean", "not", "negation", nullptr},
                                     {"Boolean", "and", "logical and", nullptr},
                                     {"Boolean", "or", "logical or", nullptr},
                                     {"Boolean", "xor", "logical xor", nullptr},
                                     {"Class", "as", "typecast: ObjectRef as ClassRef", "Object as ClassRef"},
                                     {"Class", "is", "type check: ObjectRef is ClassRef", "Object is ClassRef"},
                                     {"Math", "+", "addition", nullptr},
                                     {"Math", "-", "subtraction", nullptr},
                                     {"Math", "*", "multiplication", nullptr},
                                     {"Math", "/", "division", nullptr},
                                     {"Math", "div", "integer division", nullptr},
                                     {"Math", "mod", "remainder", nullptr},
                                     {"Relational", "=", "equal", nullptr},
                                     {"Relational", "<>", "not equal", nullptr},
                                     {"Relational", "<", "less than", nullptr},
                                     {"Relational", ">", "greater than", nullptr},
                                     {"Relational", "<=", "less than or equal", nullptr},
                                     {"Relational", ">=", "greater than or equal", nullptr},
                                     {"String", "+", "concatenation", nullptr},
                                     {"Unary", "+", "sign identity", nullptr},
                                     {"Unary", "-", "sign negation", nullptr},
                                 });
    check(TqsDataTypeInfoList(), {
                                     {"Boolean", "Boolean", "True, False", nullptr},
                                     {"Numeric", "Integer", "", nullptr},
                                     {"Numeric", "Single", "", nullptr},
                                     {"Numeric", "Double", "", nullptr},
                                     {"Numeric", "Extended", "", nullptr},
                                     {"Numeric", "Currency", "", nullptr},
                                     {"Character", "String", "", nullptr},
                                     {"Character", "Char", "", nullptr},
                                     {"DateTime", "DateTime", "", nullptr},
                                     {"DateTime", "Date", "", nullptr},
                                     {"DateTime", "Time", "", nullptr},
                                     {"Other", "Variant", "", nullptr},
                                     {"Other", "Color", "", nullptr},
                                 });
    // Kept in a variable so the class names can be checked against the same list afterwards.
    const TqsStatementInfoList statements;
    check(
        statements,
        {
            {"", "if..then", "if <expression> then <statement>;", "if expression then\r\n  statement;"},
            {"", "if..then..else", "if <expression> then <statement> else <statement>;",
             "if expression then\r\n  statement\r\nelse\r\n  statement;"},
            {"", "case..end", "case <expression> of <const>: <statement> end;",
             "case expression of\r\n  const: statement \r\n  const: statement \r\nend;"},
            {"", "for loop", "for <variable> := <value> to <value> do <statement> ;",
             "for variable := minvalue to maxvalue do\r\n  begin\r\n    statement;\r\n    statement;\r\n  end;"},
            {"", "while loop", "while <expression> do <statement> ;",
             "while expression do\r\n  begin\r\n    statement;\r\n    statement;\r\n  end;"},
            {"", "repeat loop", "repeat <statement> until <expression> ;",
             "repeat\r\n  statement;\r\n  statement;\r\nuntil expression;"},
            {"", "begin..end", "begin <statement>; <statement>; end;", "begin\r\n  statement;\r\n  statement;\r\nend;"},
        });
    // The class names follow the statement rows in order: both if forms share TqsIfStatement, and
    // begin..end has none.
    const char* const classes[] = {
        "TqsIfStatement", "TqsIfStatement", "TqsCaseStatement", "TqsForLoop", "TqsWhileLoop", "TqsRepeatLoop", ""};
    for (int i = 0; i < statements.count(); ++i) {
        TqsLangInfo info;
        ASSERT_TRUE(statements.GetLangInfo(i, info));
        EXPECT_EQ(info.className, classes[i]);
    }
}

} // namespace
