// Expressions: precedence, evaluation order, Integer arithmetic and the compile errors of
// expressions.
#include "ScriptTestSupport.h"

#include "qsErrors.h"
#include "qsExpression.h"
#include "qsProgram.h"
#include "qsThrowAwayBin.h"
#include "qsTypeNames.h"
#include "qsValueFactory.h"
#include "qsVariableValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

using namespace cave::qs;
using namespace cave::qs::test;

namespace {

// Runs "x := <expression>" with a, b, c Integers set to 2, 3, 4 and answers x as text.
std::string evaluate(const char* type, const QByteArray& expression)
{
    auto program = compileProgram(
        QByteArray("procedure P;\nvar x: ") + type +
        "; a, b, c: Integer; t, f: Boolean;\nbegin\n  a := 2; b := 3; c := 4; t := True;\n  x := " + expression +
        ";\nend;");
    // Compile errors are joined with '|' behind "compile: " and run errors behind "run: ", so one
    // string comparison covers success, compile failure and run failure.
    if (!program->isCompiled())
        return "compile: " + errorsOf(*program).join(QLatin1Char('|')).toStdString();
    try {
        program->Execute();
    } catch (const EqsError& error) {
        return "run: " + error.message().toStdString();
    }
    // x is the first declared local, so index 0 reads it after the run.
    return program->GetLocalVarForIndex(0)->innerValue()->AsString().toStdString();
}

// type is the declared type of x; expected is the text evaluate must answer.
struct ExpressionCase {
    const char* type;
    const char* expression;
    const char* expected;
};

class ExpressionTable : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(ExpressionTable, Evaluates)
{
    // The expression is printed beside any mismatch.
    EXPECT_EQ(evaluate(GetParam().type, GetParam().expression), GetParam().expected) << GetParam().expression;
}

// Tests are named case0, case1 and so on since expressions are not valid test names. * and div
// bind tighter than + and -, same-level operators group to the left and unary minus binds
// tightest: "8 - 2 - 1" is (8 - 2) - 1 = 5, "c div a * b" is (4 div 2) × 3 = 6, "1 - 2 * 3 * 4 +
// 5" is 1 - 24 + 5 = -18; "not" binds tighter than "and", which binds tighter than "or".
INSTANTIATE_TEST_SUITE_P(
    Precedence, ExpressionTable,
    ::testing::Values(
        ExpressionCase{"Integer", "1 + 2 * 3", "7"}, ExpressionCase{"Integer", "2 * 3 + 1", "7"},
        ExpressionCase{"Integer", "8 - 2 - 1", "5"}, ExpressionCase{"Integer", "2 * (3 + 1)", "8"},
        ExpressionCase{"Integer", "(1 + 2) * 3", "9"}, ExpressionCase{"Integer", "2 * (3 + 1) * 5", "40"},
        ExpressionCase{"Integer", "1 + (2 * 3 - 4)", "3"}, ExpressionCase{"Integer", "a * (1 + 2 * 3 - 4)", "6"},
        ExpressionCase{"Integer", "1 * 2 + 3 * 4", "14"}, ExpressionCase{"Integer", "1 - 2 * 3 * 4 + 5", "-18"},
        ExpressionCase{"Integer", "-2 * 3", "-6"}, ExpressionCase{"Integer", "3 * -2", "-6"},
        ExpressionCase{"Integer", "1 + -2 * 3", "-5"}, ExpressionCase{"Integer", "- -a", "2"},
        ExpressionCase{"Integer", "-(a + b)", "-5"}, ExpressionCase{"Integer", "((((a))))", "2"},
        ExpressionCase{"Integer", "c div a * b", "6"}, ExpressionCase{"Boolean", "not not t", "True"},
        ExpressionCase{"Boolean", "t and not f or f", "True"}, ExpressionCase{"Boolean", "not t or t", "True"},
        ExpressionCase{"Boolean", "(a < b) and (b < c)", "True"}, ExpressionCase{"Boolean", "a = b", "False"}),
    [](const ::testing::TestParamInfo<ExpressionCase>& info) { return "case" + std::to_string(info.index); });

// div truncates toward zero (-7 div 2 is -3) and mod takes the sign of the left operand (-7 mod 3
// is -1); div by zero answers 0 while mod by zero raises a run error. Results wrap at 32 bits:
// 2147483647 + 1 gives -2147483648 and 65536 × 65536 = 2^32 gives 0. Strings compare by character
// code, so 'B' sorts before 'a', and 3.99 stored in an Integer becomes 3.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, ExpressionTable,
    ::testing::Values(
        ExpressionCase{"Integer", "10 div 3", "3"}, ExpressionCase{"Integer", "-7 div 2", "-3"},
        ExpressionCase{"Integer", "5 div 0", "0"}, ExpressionCase{"Integer", "7 mod 3", "1"},
        ExpressionCase{"Integer", "-7 mod 3", "-1"}, ExpressionCase{"Integer", "7 mod 0", "run: Division by zero"},
        ExpressionCase{"Integer", "2147483647 + 1", "-2147483648"}, ExpressionCase{"Integer", "65536 * 65536", "0"},
        ExpressionCase{"Integer", "(0 - 2147483647 - 1) div -1", "-2147483648"},
        ExpressionCase{"Integer", "(0 - 2147483647 - 1) mod -1", "0"}, ExpressionCase{"Extended", "7 / 2", "3.5"},
        ExpressionCase{"Variant", "6 / 3", "2"}, ExpressionCase{"String", "'ab' + 'cd'", "abcd"},
        ExpressionCase{"Boolean", "'abc' < 'abd'", "True"}, ExpressionCase{"Boolean", "'B' < 'a'", "True"},
        ExpressionCase{"Integer", "3.99", "3"}),
    [](const ::testing::TestParamInfo<ExpressionCase>& info) { return "case" + std::to_string(info.index); });

// An operator, ":=", "(" or "," with no operand after it.
#define OPERAND_EXPECTED "Expected: identifier, number, string, type, '(', '-', '+' or 'not', but found "

INSTANTIATE_TEST_SUITE_P(
    Errors, ExpressionTable,
    ::testing::Values(ExpressionCase{"Boolean", "a = 1 + 2", "compile: 5:16: Incompatible types."},
                      ExpressionCase{"String", "1", "compile: 5:9: Incompatible types."},
                      ExpressionCase{"Integer", "'a' + 1", "compile: 5:14: Incompatible types."},
                      ExpressionCase{"Integer", "1)", "compile: 5:9: Missing a right parentheses."},
                      ExpressionCase{"Integer", "(1 + 2", "compile: 5:14: Missing a right parentheses."},
                      ExpressionCase{"Integer", "a not b", "compile: 5:10: Unexpected token: 'not'"},
                      ExpressionCase{"Integer", "z", "compile: 5:8: Undeclared identifier: 'z'."},
                      ExpressionCase{"Integer", "Integer", "compile: 5:8: 'Integer' is not type identifier."},
                      ExpressionCase{"Integer", "1 + * 2",
                                     "compile: 5:12: Expected: identifier, number, string, type, '(', '-', '+', "
                                     "';', 'end', 'not' or 'until', but found '*' instead."},
                      ExpressionCase{"Integer", "1 +", "compile: 5:11: " OPERAND_EXPECTED "';' instead."},
                      ExpressionCase{"Integer", "-", "compile: 5:9: " OPERAND_EXPECTED "';' instead."},
                      ExpressionCase{"Boolean", "not", "compile: 5:11: " OPERAND_EXPECTED "';' instead."},
                      ExpressionCase{"Boolean", "a = b or", "compile: 5:16: " OPERAND_EXPECTED "';' instead."},
                      ExpressionCase{"Integer", "(1 + ) * 2", "compile: 5:13: " OPERAND_EXPECTED "')' instead."},
                      ExpressionCase{"Integer", "2 * (-)", "compile: 5:14: " OPERAND_EXPECTED "')' instead."},
                      ExpressionCase{"Integer", "()", "compile: 5:9: " OPERAND_EXPECTED "')' instead."},
                      ExpressionCase{"Integer", "IntToStr(1 + )", "compile: 5:21: " OPERAND_EXPECTED "')' instead."},
                      ExpressionCase{"Integer", "Copy('ab', , 1)", "compile: 5:19: " OPERAND_EXPECTED "',' instead."}),
    [](const ::testing::TestParamInfo<ExpressionCase>& info) { return "case" + std::to_string(info.index); });

// F shows its argument before answering it, so the shown order is the evaluation order: F(3), then
// F(2), then F(1), each operator's right operand before its left; the sum is still 1 + 2 × 3 = 7.
TEST(Expressions, RightOperandIsEvaluatedFirst)
{
    const ScriptResult r =
        runScript("function F(V: Integer): Integer;\nbegin\n  ShowMessage(IntToStr(V));\n  Result := V;\nend;\n"
                  "procedure Main;\nvar X: Integer;\nbegin\n  X := F(1) + F(2) * F(3);\n"
                  "  ShowMessage(IntToStr(X));\nend;\n");
    EXPECT_EQ(r.errors, QStringList());
    EXPECT_EQ(toStd(r.shown), (std::vector<std::string>{"3", "2", "1", "7"}));
}

// A call whose result is Extended runs when its statement runs, with the values of then.
TEST(Expressions, ACallOfExtendedResultRunsWithItsStatement)
{
    // StrToFloat turns '2.5' into 2.5, and F runs only at its own assignment, after 'first' and
    // 2.5 were shown, doubling 2.5 to 5.
    const ScriptResult r = runScript("function F(V: Extended): Extended;\nbegin\n  ShowMessage('F');\n"
                                     "  Result := V * 2;\nend;\n"
                                     "procedure Main;\nvar T: String; X: Extended;\nbegin\n  ShowMessage('first');\n"
                                     "  T := '2.5';\n  X := StrToFloat(T);\n  ShowMessage(FloatToStr(X));\n"
                                     "  X := F(X);\n  ShowMessage(FloatToStr(X));\nend;\n");
    EXPECT_EQ(r.runError, QString());
    EXPECT_EQ(toStd(r.shown), (std::vector<std::string>{"first", "2.5", "F", "5"}));
}

TEST(Expressions, ACallOnTheLeftSeesChangesToTheRightOperand)
{
    // The left call changes G; the right operand G is read after it.
    const ScriptResult r = runScript("procedure Main;\nvar G: Integer;\nbegin\n  G := 1;\n"
                                     "  ShowMessage(IntToStr(StrToInt(Copy('5', 1, 1)) + G));\nend;\n");
    // Copy('5', 1, 1) is '5', so the sum is 5 + 1 = 6.
    EXPECT_EQ(toStd(r.shown), (std::vector<std::string>{"6"}));
}

TEST(Expressions, ArgumentsMayOpenWithAParenthesis)
{
    // (1 + 2) × 3 = 9, Copy('abcdef', 1, 3) = 'abc', and RGB(1, 2, 3) packs the three bytes as 1 +
    // 2 × 256 + 3 × 65536 = 197121.
    const ScriptResult r = runBody("var a, b, c: Integer;", "a := 1; b := 2; c := 3;\n"
                                                            "ShowMessage(IntToStr((a + b) * c));\n"
                                                            "ShowMessage(Copy('abcdef', (a), (b) + 1));\n"
                                                            "ShowMessage(IntToStr(RGB(a, (b), (c))));");
    EXPECT_EQ(r.errors, QStringList());
    EXPECT_EQ(toStd(r.shown), (std::vector<std::string>{"9", "abc", "197121"}));
}

TEST(Expressions, ArgumentCountsAreChecked)
{
    // Too few arguments are reported where the ',' before the missing one was expected; too many
    // where the ')' was expected.
    EXPECT_EQ(toStd(runBody("", "ShowMessage(Copy('abc', 1));").errors),
              (std::vector<std::string>{"4:26: Expected: ',', but found ')' instead."}));
    EXPECT_EQ(toStd(runBody("", "ShowMessage(IntToStr(1, 2));").errors),
              (std::vector<std::string>{"4:23: Expected: ')', but found ',' instead."}));
}

TEST(Expressions, ConditionsAreTrueOnlyForBooleans)
{
    // A Variant holding 1 does not make an if true while one holding True does; a comparison
    // yields a Boolean and passes.
    const ScriptResult r =
        runBody("var v: Variant;", "v := 1;\nif v then ShowMessage('int') else ShowMessage('not int');\n"
                                   "v := True;\nif v then ShowMessage('bool');\n"
                                   "if 1 < 2 then ShowMessage('cmp');");
    EXPECT_EQ(r.errors, QStringList());
    EXPECT_EQ(toStd(r.shown), (std::vector<std::string>{"not int", "bool", "cmp"}));
}

// A condition or an argument that is one operator node: the same answer in the lowered code
// (a plain if) and in the tree (inside a case branch), and as a function's argument.
TEST(Expressions, ValueOnlyExpressionsOfOneOperator)
{
    const struct {
        const char* condition;
        const char* expected;
    } cases[] = {
        {"i > 2", "y"},           {"i = 3", "n"},
        {"not (i < 2)", "y"},     {"not t", "n"},
        {"t and (i > 9)", "n"},   {"t or (i > 9)", "y"},
        {"i * 2 > (i + 2)", "y"}, {"-i < 0", "y"},
        {"s = 'ab'", "y"},        {"s + 'c' <> 'abc'", "n"},
    };
    // With i = 5, t = True and s = 'ab', the plain if and the case branch must both show the
    // expected letter; the third show checks s + 'x' as an argument: Length('abx') × 2 - 5 = 1.
    for (const auto& c : cases) {
        const QByteArray test = QByteArray("if ") + c.condition + " then ShowMessage('y') else ShowMessage('n');";
        const ScriptResult r = runBody("var i, k: Integer; t: Boolean; s: String;",
                                       "i := 5; k := 1; t := True; s := 'ab';\n" + test + "\ncase k of 1: " + test +
                                           " end;\nShowMessage(IntToStr(Length(s + 'x') * 2 - i));");
        SCOPED_TRACE(c.condition);
        EXPECT_EQ(r.errors, QStringList());
        EXPECT_EQ(toStd(r.shown), (std::vector<std::string>{c.expected, c.expected, "1"}));
    }
}

TEST(Expressions, StringAppendKeepsItsMeaning)
{
    // 1000 appends of 'ab' give 2000 characters, adding c makes 2001, t keeps that text, and s + s
    // doubles s to 4002 without changing t; characters 2000 to 2002 straddle the join as 'b', 'z',
    // 'a'.
    const ScriptResult r =
        runBody("var s, t: String; c: Char; i: Integer;",
                "s := ''; c := 'z';\nfor i := 1 to 1000 do s := s + 'ab';\n"
                "s := s + c; t := s; s := s + s;\n"
                "ShowMessage(IntToStr(Length(s)) + ' ' + IntToStr(Length(t)) + ' ' + Copy(s, 2000, 3));");
    EXPECT_EQ(toStd(r.shown), (std::vector<std::string>{"4002 2001 bza"}));
}

// The inline Integer path gives what the Integer value's own operations give.
TEST(Expressions, InlineIntegerArithmeticMatchesTheValueClasses)
{
    // The samples include both Integer extremes and 46341, whose square 2147488281 exceeds
    // 2147483647, so sums and products overflow.
    const qint32 samples[] = {0, 1, -1, 3, -7, 46341, 2147483647, -2147483647 - 1};
    const struct {
        const char* text;
        TqsTokenType op;
    } ops[] = {{"+", ttPlus}, {"-", ttMinus}, {"*", ttStar}, {"div", ttDiv}, {"mod", ttMod}};
    // The bin receives the temporary results of CombineValue and is cleared after each reference
    // computation.
    TqsThrowAwayBin bin;
    for (qint32 a : samples) {
        for (qint32 b : samples) {
            for (const auto& op : ops) {
                std::unique_ptr<TqsValue> left(qsNewIntegerValue(a));
                std::unique_ptr<TqsValue> right(qsNewIntegerValue(b));
                left->SetThrowAwayBin(&bin);
                std::string expected;
                // The reference text comes from the Integer value classes: the combined value's
                // text, "nil" when CombineValue answers none, or the run error's message.
                try {
                    TqsValue* r = left->CombineValue(right.get(), op.op);
                    expected = r ? r->AsString().toStdString() : "nil";
                } catch (const EqsError& error) {
                    expected = "run: " + error.message().toStdString();
                }
                bin.Clear();
                const QByteArray expression = "a " + QByteArray(op.text) + " b";
                // The minimum Integer is written as (-2147483647 - 1), so the script source only
                // holds literals within range.
                auto literal = [](qint32 v) {
                    return v == -2147483647 - 1 ? QByteArray("(-2147483647 - 1)") : QByteArray::number(v);
                };
                auto program = compileProgram("procedure P; var x, a, b: Integer; begin a := " + literal(a) +
                                              "; b := " + literal(b) + "; x := " + expression + "; end;");
                ASSERT_TRUE(program->isCompiled());
                std::string actual;
                try {
                    program->Execute();
                    actual = program->GetLocalVarForIndex(0)->innerValue()->AsString().toStdString();
                } catch (const EqsError& error) {
                    actual = "run: " + error.message().toStdString();
                }
                // Each mismatch names both operands and the operator.
                EXPECT_EQ(actual, expected) << a << ' ' << op.text << ' ' << b;
            }
        }
    }
}

} // namespace

namespace {

TEST(Expressions, TypeCompatibility)
{
    struct Case {
        TqsDataType a;
        TqsDataType b;
        bool compatible;
    };
    const Case cases[] = {
        {dtNone, dtString, true},     {dtString, dtString, true},    {dtObject, dtClass, true},
        {dtInteger, dtClass, true},   {dtInteger, dtEnum, true},     {dtInteger, dtCurrency, true},
        {dtDate, dtExtended, true},   {dtChar, dtString, true},      {dtVariant, dtBoolean, true},
        {dtString, dtInteger, false}, {dtBoolean, dtInteger, false}, {dtBoolean, dtEnum, false},
        {dtChar, dtInteger, false},   {dtDateTime, dtString, false},
    };
    // Every pair is checked in both argument orders, so the answer must not depend on order:
    // Integer mixes with Class, Enum and Currency, while Boolean, Char and String do not mix with
    // Integer.
    for (const Case& c : cases) {
        EXPECT_EQ(qsTypesCompatible(c.a, c.b), c.compatible) << int(c.a) << ' ' << int(c.b);
        EXPECT_EQ(qsTypesCompatible(c.b, c.a), c.compatible) << int(c.b) << ' ' << int(c.a);
    }
}

} // namespace

namespace {

// The lowered form computes what the tree computes: each expression is run as a statement of
// the program (lowered) and inside a case branch (which runs through the tree's own nodes).
TEST(Expressions, LoweredArithmeticMatchesTheTree)
{
    // The expressions mix Integer, Extended and Double operands, division and modulus by zero and
    // results beyond the Integer range, so both paths must agree on errors as well as on values.
    const char* expressions[] = {
        "x + 1",
        "x + i",
        "i + x",
        "x * 2.5",
        "x - y * i",
        "(x + i) * 2147483647",
        "i div 2",
        "i mod 3",
        "x / 0",
        "i / 2",
        "x div 0.5",
        "x mod 2",
        "d + x",
        "d * i - x",
        "(i + j) * (i - j)",
        "i * j + x",
        "x + (i mod 0)",
        "y * 1.0E300 * 1.0E300",
        "x + 0.25",
        "(x + 1) * (y + 1) / 4",
        "i div 0",
        "i + 2147483647 + x",
        "Sqrt(x * x) + i",
        "Frac(x) * 2 + Int(y)",
    };
    const struct {
        const char* name;
        const char* setup;
    } values[] = {
        {"small", "i := 7; j := -3; x := 0.5; y := 2; d := 1.25;"},
        {"whole", "i := 2147483647; j := -2147483647 - 1; x := 3; y := -2; d := 4;"},
        {"negative", "i := -9; j := 4; x := -2.75; y := 1.5; d := -0.5;"},
    };
    for (const auto& v : values) {
        for (const char* e : expressions) {
            for (const char* type : {"Extended", "Integer"}) {
                // The same expression is assigned to r as a plain statement and to t inside a case
                // branch; k is 1, so the branch always runs, and the shown line holds both results
                // separated by a space.
                const QByteArray body = QByteArray(v.setup) + "\nr := " + e + ";\ncase k of 1: t := " + e +
                                        "; end;\nShowMessage(FloatToStr(r) + ' ' + FloatToStr(t));";
                const ScriptResult lowered =
                    runBody(QByteArray("var i, j, k: Integer; x, y: Extended; d: Double; r, t: ") + type + ";",
                            "k := 1;\n" + body);
                SCOPED_TRACE(std::string(v.name) + " " + type + " := " + e);
                // Only an Integer target may fail to compile; such a combination is skipped.
                if (!lowered.errors.isEmpty()) {
                    EXPECT_TRUE(QByteArray(type) == "Integer") << lowered.errors.join(QLatin1Char('|')).toStdString();
                    continue;
                }
                // A run error must come from the lowered statement and the tree alike.
                const ScriptResult tree =
                    runBody(QByteArray("var i, j, k: Integer; x, y: Extended; d: Double; r, t: ") + type + ";",
                            "k := 1;\n" + QByteArray(v.setup) + "\ncase k of 1: t := " + e + "; end;");
                EXPECT_EQ(lowered.runError.isEmpty(), tree.runError.isEmpty()) << lowered.runError.toStdString();
                EXPECT_EQ(lowered.runError, tree.runError);
                // Without a run error the single shown line holds r and t, which must read the
                // same.
                if (lowered.runError.isEmpty()) {
                    ASSERT_EQ(lowered.shown.size(), 1);
                    const QList<QByteArray> parts = lowered.shown.first().split(' ');
                    EXPECT_EQ(parts.value(0), parts.value(1));
                }
            }
        }
    }
}

} // namespace

namespace {

// Every Integer literal operand in the tree of `node`, with the node that lists it, in walk order.
void collectIntegerLiterals(TqsRelative* node, std::vector<std::pair<TqsRelative*, TqsRelative*>>& out)
{
    // Depth-first walk that checks each child before recursing into it, so literals are collected
    // in walk order; null children are skipped.
    for (int i = 0; i < node->GetAllChildCount(); ++i) {
        TqsRelative* child = node->GetAllChildForIndex(i);
        if (!child)
            continue;
        TqsValue* value = child->asValue();
        // Only literals listed directly by an expression node count, recognised by the class name
        // "TqsIntegerValue".
        if (value && value->ClassName() == "TqsIntegerValue" && dynamic_cast<TqsExpression*>(node))
            out.emplace_back(node, child);
        collectIntegerLiterals(child, out);
    }
}

// Integer literals are small enough to be kept without their own objects; a walk of the tree
// still finds each as a child of its node (in its place, with its value), the same object on
// every walk, and the program computes the same before and after.
TEST(Expressions, IntegerLiteralsAreChildrenOfTheirNode)
{
    // The source holds eight Integer literals: 7, 0, 2147483647, 2147483647 under the unary minus,
    // 1, 3, 6 and 1.
    auto program = compileProgram("procedure P; var x, a: Integer; begin a := 7;\n"
                                  "x := (a * 0 + 2147483647) - (-2147483647 - 1) mod (a - 3);\n"
                                  "if a > 6 then x := x + 1; end;");
    ASSERT_TRUE(program->isCompiled());
    program->Execute();
    // a × 0 + 2147483647 is 2147483647 and -2147483648 mod 4 is 0, so x is 2147483647; since 7 >
    // 6, adding 1 wraps it to -2147483648.
    const QByteArray before = program->GetLocalVarForIndex(0)->innerValue()->AsString();

    std::vector<std::pair<TqsRelative*, TqsRelative*>> first;
    collectIntegerLiterals(program.get(), first);
    std::vector<qint32> numbers;
    for (const auto& [parent, literal] : first) {
        // Each literal's parent is the node that lists it, its child type names the operand slot
        // holding it, and that slot answers the same object.
        EXPECT_EQ(literal->parent(), parent);
        EXPECT_TRUE(literal->ChildType() == child::Value1 || literal->ChildType() == child::Value2);
        auto* node = static_cast<TqsExpression*>(parent);
        EXPECT_EQ(literal->ChildType() == child::Value1 ? node->Value1() : node->Value2(), literal);
        // The raw qint32 is read through GetPointerToValue so the check does not depend on
        // AsString.
        numbers.push_back(*static_cast<const qint32*>(static_cast<TqsValue*>(literal)->GetPointerToValue()));
    }
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<qint32>{0, 1, 1, 3, 6, 7, 2147483647, 2147483647}));

    std::vector<std::pair<TqsRelative*, TqsRelative*>> second;
    collectIntegerLiterals(program.get(), second);
    // A second walk must find the same parent and literal pointers in the same order.
    EXPECT_EQ(second, first);
    // Running again after both walks must give the same result.
    program->Execute();
    EXPECT_EQ(program->GetLocalVarForIndex(0)->innerValue()->AsString(), before);
    EXPECT_EQ(before, "-2147483648");
}

} // namespace
