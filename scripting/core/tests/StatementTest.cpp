// Control flow (if, case, for, while, repeat), calls between programs and run-time limits.
#include "ScriptTestSupport.h"

#include "qsRunControl.h"

#include <gtest/gtest.h>

using namespace cave::qs;
using namespace cave::qs::test;

namespace {

using Lines = std::vector<std::string>;

// Fails the test on any compile error or run-time error, then hands back the shown texts. EXPECT
// is used rather than ASSERT, so the texts are still compared after such a failure.
Lines shown(const ScriptResult& r)
{
    EXPECT_EQ(toStd(r.errors), Lines{});
    EXPECT_EQ(r.runError.toStdString(), "");
    return toStd(r.shown);
}

TEST(ForLoop, BoundsAndTheFinalValue)
{
    const char* declarations = "var i, n: Integer;";
    // Builds each body from a loop header, a body that counts the passes, and a final message that
    // prints the pass count and then the control variable.
    auto run = [&](const char* loop) {
        return shown(runBody(declarations, QByteArray("n := 0;\n") + loop +
                                               " do n := n + 1;\nShowMessage(IntToStr(n) + ' ' + IntToStr(i));"));
    };
    // A loop whose start is past its end runs zero times, yet i still holds the start value
    // afterwards, so the message is "0 5".
    EXPECT_EQ(run("for i := 5 to 1"), Lines{"0 5"});
    // After the loop, i stands one past the last value: three passes leave i at 4.
    EXPECT_EQ(run("for i := 1 to 3"), Lines{"3 4"});
    EXPECT_EQ(run("for i := 3 downto 1"), Lines{"3 0"});
    // Stepping past 2147483647 wraps the control variable to -2147483648 instead of stopping with
    // an error.
    EXPECT_EQ(run("for i := 2147483646 to 2147483647"), Lines{"2 -2147483648"});
}

TEST(ForLoop, TheControlVariableMustBeWritable)
{
    EXPECT_EQ(toStd(runBody("const C = 1;", "for C := 1 to 3 do ShowMessage('x');").errors),
              Lines{"4:5: Undeclared identifier: 'C'."});
    EXPECT_EQ(toStd(runBody("", "for CurrentDate := 1 to 3 do ShowMessage('x');").errors),
              Lines{"4:5: Undeclared identifier: 'CurrentDate'."});
    // A const parameter is accepted as the control variable: the loop runs twice, and N still
    // reads 7 afterwards.
    const ScriptResult r = runScript("procedure P(const N: Integer);\nbegin\n  for N := 1 to 2 do ShowMessage('x');\n"
                                     "  ShowMessage(IntToStr(N));\nend;\nprocedure Main; begin P(7); end;");
    EXPECT_EQ(shown(r), (Lines{"x", "x", "7"}));
}

// Raising last inside the body does not add passes, because the upper bound is read only once,
// before the first pass.
TEST(ForLoop, BoundsAreEvaluatedOnce)
{
    EXPECT_EQ(shown(runBody("var i, last, n: Integer;",
                            "last := 3; n := 0;\nfor i := 1 to last do\nbegin\n  last := 10;\n  n := n + 1;\nend;\n"
                            "ShowMessage(IntToStr(n));")),
              Lines{"3"});
}

TEST(ForLoop, BodiesMayBeNestedStatements)
{
    // The inner loop starts at i and counts only j > i, so the pairs (1,2), (1,3) and (2,3) give
    // 3.
    EXPECT_EQ(shown(runBody("var i, j, n: Integer;",
                            "n := 0;\nfor i := 1 to 3 do\n  for j := i to 3 do\n    if j > i then n := n + 1;\n"
                            "ShowMessage(IntToStr(n));")),
              Lines{"3"});
}

TEST(WhileAndRepeat, RunTheirBodies)
{
    // n takes 0, 2, 4 and 6 and stops at the first value not below 5.
    EXPECT_EQ(shown(runBody("var n: Integer;", "n := 0;\nwhile n < 5 do n := n + 2;\nShowMessage(IntToStr(n));")),
              Lines{"6"});
    // A false condition at entry skips the body, so n stays 7.
    EXPECT_EQ(shown(runBody("var n: Integer;", "n := 7;\nwhile n < 5 do n := n + 2;\nShowMessage(IntToStr(n));")),
              Lines{"7"});
    // A repeat body runs once even when its condition is already true.
    EXPECT_EQ(
        shown(runBody("var n: Integer;", "n := 0;\nrepeat\n  n := n + 1;\nuntil true;\nShowMessage(IntToStr(n));")),
        Lines{"1"});
    // The last statement before until needs no semicolon.
    EXPECT_EQ(shown(runBody("var n: Integer;", "n := 0;\nrepeat n := n + 1 until n >= 4;\nShowMessage(IntToStr(n));")),
              Lines{"4"});
}

TEST(IfStatement, ElseIfChains)
{
    const QByteArray chain =
        "if a = 1 then ShowMessage('one') else if a = 2 then ShowMessage('two') else ShowMessage('many');";
    for (const auto& [value, text] : {std::pair{"1", "one"}, {"2", "two"}, {"9", "many"}})
        EXPECT_EQ(shown(runBody("var a: Integer;", "a := " + QByteArray(value) + ";\n" + chain)), Lines{text});
    // A begin..end block can stand before else without a semicolon, and the else branch is then
    // skipped.
    EXPECT_EQ(shown(runBody("var a: Integer;",
                            "a := 1;\nif a = 1 then\nbegin\n  ShowMessage('x');\n  ShowMessage('y');\nend\n"
                            "else\n  ShowMessage('z');")),
              (Lines{"x", "y"}));
}

TEST(CaseStatement, LabelsRangesAndElse)
{
    // Labels may be numbers, inclusive ranges, negative numbers and named constants, with several
    // labels per branch. In the cases below, 10 matches through the constant K, while 0 and 7 fall
    // to else.
    const QByteArray statement =
        "case x of\n  1: ShowMessage('a');\n  2..4: ShowMessage('b');\n  -1, K: ShowMessage('c');\n"
        "else ShowMessage('d');\nend;";
    for (const auto& [value, text] :
         {std::pair{"1", "a"}, {"3", "b"}, {"4", "b"}, {"-1", "c"}, {"10", "c"}, {"7", "d"}, {"0", "d"}})
        EXPECT_EQ(shown(runBody("const K = 10;\nvar x: Integer;", "x := " + QByteArray(value) + ";\n" + statement)),
                  Lines{text})
            << value;
}

TEST(CaseStatement, NoMatchWithoutElseDoesNothing)
{
    // With no matching label and no else, the case does nothing and the run goes on to the next
    // statement.
    EXPECT_EQ(shown(runBody("var x: Integer;",
                            "x := 5;\ncase x of\n  1: ShowMessage('a');\n  2: begin ShowMessage('b'); end;\nend;\n"
                            "ShowMessage('after');")),
              Lines{"after"});
}

// -K matches the negated value of the constant, and K itself keeps its value, as the second
// message shows.
TEST(CaseStatement, AMinusBeforeANamedLabelNegatesThatLabel)
{
    const QByteArray statement = "case x of\n  -K: ShowMessage('minus');\n  5: ShowMessage('five');\nend;\n"
                                 "ShowMessage(IntToStr(K));";
    EXPECT_EQ(shown(runBody("const K = 2;\nvar x: Integer;", "x := -2;\n" + statement)), (Lines{"minus", "2"}));
    EXPECT_EQ(shown(runBody("const K = 2;\nvar x: Integer;", "x := 5;\n" + statement)), (Lines{"five", "2"}));
}

TEST(CaseStatement, CompileErrors)
{
    // A string label is rejected at its own column (5:3), because a label must begin with an
    // identifier, a number or a minus sign.
    EXPECT_EQ(toStd(runBody("var x: Integer;", "case x of\n  'a': ShowMessage('a');\nend;").errors),
              Lines{"5:3: Expected: identifier, number or '-', but found 'a' instead."});
    // After a begin..end branch, a semicolon is required before the next label.
    EXPECT_EQ(
        toStd(runBody("var x: Integer;", "case x of\n  1: begin ShowMessage('a'); end\n  2: ShowMessage('b');\nend;")
                  .errors),
        Lines{"6:3: Expected: ';', but found '2' instead."});
    // An identifier that names no constant is an unexpected token.
    EXPECT_EQ(toStd(runBody("var x: Integer;", "case x of\n  q: ShowMessage('a');\nend;").errors),
              Lines{"5:3: Unexpected token: 'q'"});
    // Calls are not labels: a built-in or a program of the file named as a label.
    EXPECT_EQ(toStd(runBody("var x: Integer;", "case x of\n  Length: ShowMessage('a');\nend;").errors),
              Lines{"5:3: Unexpected token: 'Length'"});
    // The error points at CurrentDate itself (column 7), past both the range dots and the minus
    // sign.
    EXPECT_EQ(toStd(runBody("var x: Integer;", "case x of\n  1..-CurrentDate: ShowMessage('a');\nend;").errors),
              Lines{"5:7: Unexpected token: 'CurrentDate'"});
    // A function declared in the same file is not a label either; column 57 is where Two begins in
    // the second line.
    EXPECT_EQ(
        toStd(runScript("function Two: Integer; begin Result := 2; end;\n"
                        "procedure Main; var x: Integer; begin x := 2; case x of Two: ShowMessage('a'); end; end;")
                  .errors),
        Lines{"2:57: Unexpected token: 'Two'"});
}

TEST(Calls, RecursionAndMutualRecursion)
{
    // IsEven calls IsOdd, which is declared after it. Join('x', 2) builds 'x210' at the deepest
    // level and appends 'x21' and then 'x2' on the way out. Keep(4) adds K only at even levels, so
    // the result is 40 + 20 = 60.
    const ScriptResult r = runScript(
        "function Fib(N: Integer): Integer;\nbegin\n  if N < 2 then Result := N else Result := Fib(N - 1) + Fib(N - "
        "2);\nend;\n"
        "function IsEven(N: Integer): Boolean;\nbegin\n  if N = 0 then Result := True else Result := IsOdd(N - "
        "1);\nend;\n"
        "function IsOdd(N: Integer): Boolean;\nbegin\n  if N = 0 then Result := False else Result := IsEven(N - "
        "1);\nend;\n"
        "function Join(S: String; N: Integer): String;\nvar T: String;\nbegin\n  T := S + IntToStr(N);\n"
        "  if N > 0 then T := Join(T, N - 1) + T;\n  Result := T;\nend;\n"
        // Integer and Boolean locals keep their values across a recursive call.
        "function Keep(N: Integer): Integer;\nvar K: Integer; B: Boolean;\nbegin\n  K := N * 10; B := N mod 2 = 0;\n"
        "  if N > 0 then Result := Keep(N - 1) else Result := 0;\n  if B then Result := Result + K;\nend;\n"
        "procedure Main;\nbegin\n  ShowMessage(IntToStr(Fib(15)));\n  if IsEven(10) then ShowMessage('even');\n"
        "  ShowMessage(Join('x', 2));\n  ShowMessage(IntToStr(Keep(4)));\nend;\n");
    EXPECT_EQ(shown(r), (Lines{"610", "even", "x210x21x2", "60"}));
}

TEST(Calls, VarParametersChangeTheCallersVariables)
{
    // Bump(A, B) gives A = 6 and leaves B at 5, because By is a value parameter. Bump(A, 2)
    // accepts a literal and brings A to 8. Delete removes 'bcd' from 'abcdef'.
    const ScriptResult r = runScript(
        "procedure Bump(var N: Integer; By: Integer);\nbegin\n  N := N + By;\n  By := 100;\nend;\n"
        "procedure Main;\nvar A, B: Integer; S: String;\nbegin\n  A := 1; B := 5;\n  Bump(A, B);\n  Bump(A, 2);\n"
        "  S := 'abcdef';\n  Delete(S, 2, 3);\n  ShowMessage(IntToStr(A) + ' ' + IntToStr(B) + ' ' + S);\nend;\n");
    EXPECT_EQ(shown(r), Lines{"8 5 aef"});
}

TEST(Calls, ProceduresAreNotValues)
{
    // A parameterless procedure named in an expression is reported as an undeclared identifier,
    // not called.
    EXPECT_EQ(
        toStd(runScript("procedure Q; begin end;\nprocedure Main;\nvar X: Integer;\nbegin\n  X := Q;\nend;\n").errors),
        Lines{"5:8: Undeclared identifier: 'Q'."});
}

TEST(RunLimits, EndlessCodeStopsWithAnError)
{
    // The step limit given to runScript holds for that run only; afterwards the global budget is
    // back at its default.
    ScriptResult r = runScript("procedure Main; var n: Integer; begin n := 0; while true do n := n + 1; end;", 100000);
    EXPECT_EQ(r.runError.toStdString(), "Step limit reached: the run took more than 100000 steps");
    EXPECT_EQ(TqsRunControl::stepBudget(), TqsRunControl::defaultStepBudget);
    // Unbounded recursion stops with the name of the function that nested too deeply.
    r = runScript("function F(N: Integer): Integer; begin Result := F(N + 1); end;\n"
                  "procedure Main; var n: Integer; begin n := F(1); end;");
    EXPECT_EQ(r.runError.toStdString(), "Too many nested calls: F");
    // Forty doublings would make a 2^40-character string, so the run stops with "String too long".
    r = runBody("var s: String; i: Integer;", "s := 'x';\nfor i := 1 to 40 do s := s + s;");
    EXPECT_EQ(r.runError.toStdString(), "String too long");
}

TEST(RunLimits, ErrorsOfValuesReachTheRunner)
{
    // Only the presence of a run error is checked here, not its message.
    EXPECT_EQ(runBody("var n: Integer;", "n := StrToInt('abc');").runError.isEmpty(), false);
    EXPECT_EQ(runBody("var n: Integer;", "n := 0;\nn := 5 mod n;").runError.toStdString(), "Division by zero");
}

} // namespace
