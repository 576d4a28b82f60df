// The tokenizer: kinds, texts, positions, numbers, strings, comments and error tokens.
#include "ScriptTestSupport.h"
#include "qsParser.h"
#include "qsTypeNames.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

using namespace cave::qs;

namespace {

// "kind text line:column" per token, for compact comparisons.
QStringList tokensOf(const QByteArray& text)
{
    // Positions here are a 1-based line and a 0-based column, unlike errorsOf, which reports
    // 1-based columns.
    TqsParser parser;
    parser.Read(text);
    QStringList list;
    for (int i = 0; i < parser.GetTokenCount(); ++i) {
        const TqsToken* t = parser.GetTokenForIndex(i);
        list.append(QStringLiteral("%1 %2 %3:%4")
                        .arg(int(t->tokenType()))
                        .arg(QString::fromUtf8(t->GetAsString()))
                        .arg(t->line())
                        .arg(t->column()));
    }
    return list;
}

// Builds an expected entry in exactly the format tokensOf produces, so the two lists can be
// compared as a whole.
QString tok(TqsTokenType kind, const char* text, int line, int column)
{
    return QStringLiteral("%1 %2 %3:%4").arg(int(kind)).arg(QString::fromUtf8(text)).arg(line).arg(column);
}

// name becomes the test name given by the lambda at the end of INSTANTIATE_TEST_SUITE_P, so it
// must be a valid, unique gtest name.
struct TokenCase {
    const char* name;
    QByteArray text;
    QStringList expected;
};

class TokenTable : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenTable, ReadsKindsTextsAndPositions)
{
    EXPECT_EQ(tokensOf(GetParam().text), GetParam().expected);
}

// Behaviour fixed by the cases: "< >" gives two tokens, reserved words match in any case but keep
// their spelling, and a stray character becomes an unknown token while reading goes on. An
// exponent counts only after a fraction. A tab counts as one column, and LF alone ends a line just
// like CR LF. A dropped comment still advances the column, and columns count bytes, so "café"
// moves := to column 6.
INSTANTIATE_TEST_SUITE_P(
    Tokenizer, TokenTable,
    ::testing::Values(
        TokenCase{"assignment",
                  "a:=1",
                  {tok(ttIdentifier, "a", 1, 0), tok(ttColonEqual, ":=", 1, 1), tok(ttNumber, "1", 1, 3)}},
        TokenCase{
            "notEqual", "x<>y", {tok(ttIdentifier, "x", 1, 0), tok(ttNe, "<>", 1, 1), tok(ttIdentifier, "y", 1, 3)}},
        TokenCase{
            "lessThenGreater",
            "x< >y",
            {tok(ttIdentifier, "x", 1, 0), tok(ttLt, "<", 1, 1), tok(ttGt, ">", 1, 3), tok(ttIdentifier, "y", 1, 4)}},
        TokenCase{"range", "1..5", {tok(ttNumber, "1", 1, 0), tok(ttDotDot, "..", 1, 1), tok(ttNumber, "5", 1, 3)}},
        TokenCase{
            "pairs",
            "<= >= := ..",
            {tok(ttLe, "<=", 1, 0), tok(ttGe, ">=", 1, 3), tok(ttColonEqual, ":=", 1, 6), tok(ttDotDot, "..", 1, 9)}},
        TokenCase{"reservedWordsAnyCase",
                  "BEGIN End wHiLe",
                  {tok(ttBegin, "BEGIN", 1, 0), tok(ttEnd, "End", 1, 6), tok(ttWhile, "wHiLe", 1, 10)}},
        TokenCase{"xorIsAnIdentifier", "xor", {tok(ttIdentifier, "xor", 1, 0)}},
        TokenCase{"upArrowIsUnknown", "^", {tok(ttUnknown, "^", 1, 0)}},
        TokenCase{"strayCharacterGoesOn",
                  "a # b",
                  {tok(ttIdentifier, "a", 1, 0), tok(ttUnknown, "#", 1, 2), tok(ttIdentifier, "b", 1, 4)}},
        TokenCase{"exponentNeedsFraction", "1E5", {tok(ttNumber, "1", 1, 0), tok(ttIdentifier, "E5", 1, 1)}},
        TokenCase{"slashesAreSymbols",
                  "a//b",
                  {tok(ttIdentifier, "a", 1, 0), tok(ttSlash, "/", 1, 1), tok(ttSlash, "/", 1, 2),
                   tok(ttIdentifier, "b", 1, 3)}},
        TokenCase{"tabsAndLines",
                  "a\r\n\tb\r\n  c",
                  {tok(ttIdentifier, "a", 1, 0), tok(ttIdentifier, "b", 2, 1), tok(ttIdentifier, "c", 3, 2)}},
        TokenCase{"lfOnlyCountsLikeCrLf",
                  "a\n\tb\n  c",
                  {tok(ttIdentifier, "a", 1, 0), tok(ttIdentifier, "b", 2, 1), tok(ttIdentifier, "c", 3, 2)}},
        TokenCase{"commentAcrossLinesDropped",
                  "a {one\r\ntwo} b\r\nc",
                  {tok(ttIdentifier, "a", 1, 0), tok(ttIdentifier, "b", 2, 5), tok(ttIdentifier, "c", 3, 0)}},
        TokenCase{"utf8IsLetters",
                  "caf\xc3\xa9 := 1",
                  {tok(ttIdentifier, "caf\xc3\xa9", 1, 0), tok(ttColonEqual, ":=", 1, 6), tok(ttNumber, "1", 1, 9)}}),
    [](const ::testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.name); });

TEST(Tokenizer, NumbersReadAsIntegerOrExtended)
{
    // value is compared through AsFloat for both integers and extended numbers, within 1e-12.
    struct Case {
        QByteArray text;
        TqsDataType type;
        long double value;
    };
    // 2147483647 still reads as an Integer; a larger value needs a fraction to be read as
    // Extended. Leading zeros are accepted.
    const Case cases[] = {
        {"12", dtInteger, 12},
        {"12.5", dtExtended, 12.5L},
        {"1.5E-3", dtExtended, 0.0015L},
        {"1.5E3", dtExtended, 1500},
        {"1.5e+3", dtExtended, 1500},
        {"2147483647", dtInteger, 2147483647},
        {"2147483648.0", dtExtended, 2147483648.0L},
        {"007", dtInteger, 7},
    };
    for (const Case& c : cases) {
        TqsParser parser;
        parser.Read(c.text);
        ASSERT_EQ(parser.GetTokenCount(), 1) << c.text.constData();
        const TqsToken* token = parser.GetTokenForIndex(0);
        EXPECT_EQ(token->tokenType(), ttNumber) << c.text.constData();
        EXPECT_EQ(token->dataType(), c.type) << c.text.constData();
        EXPECT_LT(std::fabs(token->AsFloat() - c.value), 1e-12L) << c.text.constData();
        EXPECT_EQ(parser.GetSyntaxErrorCount(), 0);
    }
}

// Each unreadable input gives exactly one error token of kind ttUnknown, whose text is the part
// that could not be read. An empty errorText marks a case that must give no error at all.
TEST(Tokenizer, UnreadableNumbersAndStringsAreSyntaxErrors)
{
    struct Case {
        QByteArray text;
        QByteArray errorText;
    };
    const Case cases[] = {
        {"2147483648", "2147483648"}, // above the Integer range without a fraction
        {"x := 'abc\r\ny", "'abc"},   // line break before the closing apostrophe
        {"'abc", "'abc"},             // end of text before it
        {"1.2.3", "1.2.3"},           // a second decimal point
        {"1.5E+", "1.5E+"},           // an exponent without digits
        {"1e99999", ""},              // no error: 1 then the word e99999
    };
    for (const Case& c : cases) {
        TqsParser parser;
        parser.Read(c.text);
        if (c.errorText.isEmpty()) {
            EXPECT_EQ(parser.GetSyntaxErrorCount(), 0) << c.text.constData();
            continue;
        }
        ASSERT_EQ(parser.GetSyntaxErrorCount(), 1) << c.text.constData();
        const TqsToken* error = parser.GetSyntaxErrorForIndex(0);
        EXPECT_EQ(error->GetAsString(), c.errorText);
        EXPECT_EQ(error->tokenType(), ttUnknown);
    }
    // A float whose exponent leaves the range is an error, unlike 1e99999 above, which never forms
    // an exponent.
    TqsParser parser;
    parser.Read("1.0E99999");
    EXPECT_EQ(parser.GetSyntaxErrorCount(), 1) << "a float out of range";
}

TEST(Tokenizer, StringsFollowPascalQuoting)
{
    TqsParser parser;
    // A doubled apostrophe inside quotes stands for one apostrophe, so '''' is a single "'"; it
    // starts at column 8.
    parser.Read("'it''s' ''''");
    ASSERT_EQ(parser.GetTokenCount(), 2);
    EXPECT_EQ(parser.GetTokenForIndex(0)->GetAsString(), "it's");
    EXPECT_EQ(parser.GetTokenForIndex(0)->dataType(), dtString);
    EXPECT_EQ(parser.GetTokenForIndex(1)->GetAsString(), "'");
    EXPECT_EQ(parser.GetTokenForIndex(1)->column(), 8);

    // With unquoteStrings off, the token keeps its quotes and its doubled apostrophes as written.
    // Read on the same parser replaces the earlier tokens, so index 0 is the new string.
    parser.unquoteStrings = false;
    parser.Read("'it''s'");
    EXPECT_EQ(parser.GetTokenForIndex(0)->GetAsString(), "'it''s'");
}

TEST(Tokenizer, TypeNamesReadAsTypes)
{
    struct Case {
        QByteArray text;
        TqsDataType type;
    };
    // Color reads as an Integer type, and "string" matches in lower case.
    for (const Case& c : {Case{"Color", dtInteger}, Case{"TDateTime", dtDateTime}, Case{"Boolean", dtBoolean},
                          Case{"string", dtString}, Case{"TDate", dtDate}, Case{"Variant", dtVariant}}) {
        TqsParser parser;
        parser.Read(c.text);
        ASSERT_EQ(parser.GetTokenCount(), 1);
        EXPECT_EQ(parser.GetTokenForIndex(0)->tokenType(), ttType) << c.text.constData();
        EXPECT_EQ(parser.GetTokenForIndex(0)->dataType(), c.type) << c.text.constData();
    }
    TqsDataType type = dtNone;
    // Type names must match whole: "Integers" is not Integer.
    EXPECT_FALSE(qsIsType("Integers", type));
}

TEST(Tokenizer, CommentsCanBeKept)
{
    TqsParser parser;
    // With dropComments off, comments become tokens of their own; Write then shortens a long
    // comment to its first words and "...}".
    parser.dropComments = false;
    parser.Read("{a comment that is long}x");
    ASSERT_EQ(parser.GetTokenCount(), 2);
    QByteArray dump;
    parser.Write(dump);
    EXPECT_EQ(dump, "comment: {a comment ...}\r\nidentifier: x\r\n");
}

TEST(Tokenizer, WriteDescribesEveryToken)
{
    TqsParser parser;
    parser.Read("begin x 'y' 12 1.5 := #");
    QByteArray dump;
    parser.Write(dump);
    // Write prints one "kind: text" line per token, each ending in CR LF, with strings shown
    // without their quotes.
    EXPECT_EQ(dump, "reserved word: begin\r\nidentifier: x\r\nstring: y\r\ninteger: 12\r\nfloat: 0\r\n"
                    "special: :=\r\nerror: #\r\n");
}

// The unary flag turns minus and plus into their unary kinds but leaves the star unchanged; the
// type-cast flag turns the star into ttAs.
TEST(Tokenizer, UnaryAndTypeCastFlagsChangeTheKind)
{
    TqsParser parser;
    parser.Read("- + *");
    parser.GetTokenForIndex(0)->SetUnary(true);
    parser.GetTokenForIndex(1)->SetUnary(true);
    parser.GetTokenForIndex(2)->SetUnary(true);
    EXPECT_EQ(parser.GetTokenForIndex(0)->tokenType(), ttUnaryMinus);
    EXPECT_EQ(parser.GetTokenForIndex(1)->tokenType(), ttUnaryPlus);
    EXPECT_EQ(parser.GetTokenForIndex(2)->tokenType(), ttStar);
    parser.GetTokenForIndex(2)->SetTypeCast(true);
    EXPECT_EQ(parser.GetTokenForIndex(2)->tokenType(), ttAs);
}

TEST(Tokenizer, KindDescriptions)
{
    // Kind classes are described without quotes, reserved words and symbols in quotes, and
    // comments with an empty text.
    EXPECT_EQ(qsTokenTypeToDescription(ttIdentifier), QStringLiteral("identifier"));
    EXPECT_EQ(qsTokenTypeToDescription(ttNumber), QStringLiteral("number"));
    EXPECT_EQ(qsTokenTypeToDescription(ttOperator), QStringLiteral("operator"));
    EXPECT_EQ(qsTokenTypeToDescription(ttBegin), QStringLiteral("'begin'"));
    EXPECT_EQ(qsTokenTypeToDescription(ttColonEqual), QStringLiteral("':='"));
    EXPECT_EQ(qsTokenTypeToDescription(ttComment), QString());
}

TEST(Tokenizer, ErrorMessagesByCode)
{
    TqsParser parser;
    parser.Read("x");
    const TqsToken* x = parser.GetTokenForIndex(0);
    // Codes 0, 11 and 13 wrap the token text; a null token shows the placeholder <identifier>.
    EXPECT_EQ(qsErrorMessageForCode(x, {}, 0), QStringLiteral("Identifier redeclared: 'x'."));
    EXPECT_EQ(qsErrorMessageForCode(x, {}, 11), QStringLiteral("Undeclared identifier: 'x'."));
    EXPECT_EQ(qsErrorMessageForCode(x, {}, 13), QStringLiteral("Unexpected token: 'x'"));
    EXPECT_EQ(qsErrorMessageForCode(nullptr, {}, 11), QStringLiteral("Undeclared identifier: <identifier>."));
    EXPECT_EQ(qsErrorMessageForCode(x, {}, 15),
              QStringLiteral("Expression size limit reached: an expression holds at most 2000 operators."));
    EXPECT_EQ(qsErrorMessageForCode(x, {}, 16),
              QStringLiteral("Source size limit reached: a program holds at most 1048576 bytes."));
    // Codes with no message, such as 17 and -2, give an empty text.
    EXPECT_EQ(qsErrorMessageForCode(x, {}, 17), QString());
    EXPECT_EQ(qsErrorMessageForCode(x, {}, -2), QString());
    // Code -1 lists the expected kinds, joining the last two with "or" and any before them with
    // commas.
    EXPECT_EQ(qsErrorMessageForCode(x, {ttBegin, ttVar}, -1),
              QStringLiteral("Expected: 'begin' or 'var', but found 'x' instead."));
    EXPECT_EQ(qsErrorMessageForCode(x, {ttSemiColon}, -1), QStringLiteral("Expected: ';', but found 'x' instead."));
    EXPECT_EQ(qsErrorMessageForCode(x, {ttBegin, ttConst, ttVar}, -1),
              QStringLiteral("Expected: 'begin', 'const' or 'var', but found 'x' instead."));
}

} // namespace
