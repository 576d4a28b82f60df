// Compiling programs: headers, parameters, constants, variables, statements and the exact
// wording and position of compile errors.
#include "ScriptTestSupport.h"

#include "qsDeclarationProgram.h"
#include "qsProgram.h"
#include "qsSyntaxError.h"
#include "qsVariableValue.h"

#include <gtest/gtest.h>

using namespace cave::qs;
using namespace cave::qs::test;

namespace {

// One row of the compile table: the gtest name, a source text and the exact errors expected for
// it, in the order they are reported.
struct CompileCase {
    const char* name;
    QByteArray source;
    std::vector<std::string> errors; // "line:column: message"; empty: compiles
};

// Parameterized fixture with no state of its own; each CompileCase becomes one test named after
// its name field.
class CompileTable : public ::testing::TestWithParam<CompileCase> {};

TEST_P(CompileTable, ReportsExactErrors)
{
    // The error list must match in order and wording, and the program counts as compiled exactly
    // when no error is expected, so every case that lists errors also proves that compilation
    // failed.
    auto program = compileProgram(GetParam().source);
    EXPECT_EQ(toStd(errorsOf(*program)), GetParam().errors);
    EXPECT_EQ(program->isCompiled(), GetParam().errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Compiler, CompileTable,
    ::testing::Values(
        CompileCase{"emptySource", "", {"0:1: Unexpected end of source."}},
        CompileCase{"onlyAComment", "{ nothing }", {"0:1: Unexpected end of source."}},
        CompileCase{"emptyProcedure", "procedure P; begin end;", {}},
        CompileCase{
            "headerThenBegin", "procedure P begin end;", {"1:13: Expected: '(' or ';', but found 'begin' instead."}},
        CompileCase{"missingFinalSemicolon",
                    "procedure P;\nbegin\nend",
                    {"3:1: Expected: ';', but found 'end' instead.", "3:1: Unexpected end of source."}},
        CompileCase{"noProcedureWord", "begin end;", {"1:1: Missing the reserved word 'procedure' or 'function'."}},
        CompileCase{"noProgramName", "procedure ;", {"1:11: Missing the program name."}},
        CompileCase{
            "parametersAndFunctionResult",
            "function F(a, b: Integer; var s: String; const c: Double): Integer;\nbegin\n  Result := a + b;\nend;",
            {}},
        CompileCase{"parameterlessFunction", "function F: String; begin Result := 'x'; end;", {}},
        CompileCase{"parameterTypeMissing", "procedure P(a: Foo); begin end;", {"1:16: 'Foo' is not type identifier."}},
        CompileCase{"localRedeclaresParameter",
                    "procedure P(x: Integer);\nvar\n  x: Integer;\nbegin end;",
                    {"3:3: Identifier redeclared: 'x'."}},
        CompileCase{"localNamedLikeSystemConstant",
                    "procedure P;\nvar clRed: Integer;\nbegin end;",
                    {"2:5: 'clRed' is a system constant, and cannot be used as an identifier.",
                     "2:5: Identifier redeclared: 'clRed'."}},
        CompileCase{
            "duplicateInOneLine", "procedure P; var a, a: Integer; begin end;", {"1:21: Identifier redeclared: 'a'."}},
        CompileCase{"constantFromUnknownName",
                    "procedure P; const C = Foo; begin end;",
                    {"1:24: Undeclared identifier: 'Foo'."}},
        CompileCase{
            "constSectionThenVar", "procedure P;\nconst A = 1; B = 'x';\nvar I: Integer;\nbegin I := A; end;", {}},
        CompileCase{"undeclaredInBody", "procedure P;\nbegin\n  x := 1;\nend;", {"3:3: Undeclared identifier: 'x'."}},
        CompileCase{"strayCharacter",
                    "procedure P; var a: Integer; begin a := 1 # 2; end;",
                    {"1:43: Expected: '*', '-', '+', '=', ';', '<', '>', '/', '<=', '>=', '<>', 'and', 'div', 'end', "
                     "'is', 'mod', 'not', 'or' or 'until', but found '#' instead."}},
        CompileCase{
            "unterminatedString", "procedure P;\nbegin\n  ShowMessage('abc\n  );\nend;", {"3:15: Parser error."}},
        CompileCase{"emptyStatements", "procedure P; begin ;; end;", {}},
        CompileCase{
            "emptyResultAssignment",
            "function F: Integer;\nbegin\n  Result := ;\nend;",
            {"3:13: Expected: identifier, number, string, type, '(', '-', '+' or 'not', but found ';' instead."}},
        CompileCase{
            "emptyStringAssignment",
            "procedure P;\nvar Text: String;\nbegin\n  Text := ;\nend;",
            {"4:11: Expected: identifier, number, string, type, '(', '-', '+' or 'not', but found ';' instead."}},
        CompileCase{
            "assignmentEndsAtEnd",
            "procedure P;\nvar I: Integer;\nbegin\n  I := end;",
            {"4:8: Expected: identifier, number, string, type, '(', '-', '+' or 'not', but found 'end' instead."}},
        CompileCase{"unclosedParenthesisBeforeSemicolon",
                    "procedure P;\nvar I: Integer;\nbegin\n  I := (;\nend;",
                    {"4:9: Missing a right parentheses."}},
        CompileCase{"conditionEndsAfterComparison",
                    "procedure P;\nvar I: Integer;\nbegin\n  if I = then I := 1;\nend;",
                    {"4:10: Expected: identifier, number, string, type, '(', '-', '+' or 'not', but found 'then' "
                     "instead."}},
        CompileCase{"whileConditionEndsAfterComparison",
                    "procedure P;\nvar I: Integer;\nbegin\n  while I < do I := 1;\nend;",
                    {"4:13: Expected: identifier, number, string, type, '(', '-', '+' or 'not', but found 'do' "
                     "instead."}},
        CompileCase{"untilConditionEndsAfterComparison",
                    "procedure P;\nvar I: Integer;\nbegin\n  repeat I := 1; until I = ;\nend;",
                    {"4:28: Expected: identifier, number, string, type, '(', '-', '+' or 'not', but found ';' "
                     "instead."}},
        CompileCase{"boundEndsAfterOperator",
                    "procedure P;\nvar I: Integer;\nbegin\n  for I := 1 to 2 * do ;\nend;",
                    {"4:21: Expected: identifier, number, string, type, '(', '-', '+' or 'not', but found 'do' "
                     "instead."}},
        CompileCase{"emptyArgument",
                    "procedure P;\nbegin\n  ShowMessage();\nend;",
                    {"3:15: Expected: identifier, number, string, type, '(', '-', '+' or 'not', but found ')' "
                     "instead."}},
        CompileCase{"lowerCaseResult", "function F: Integer; begin result := 1; end;", {}},
        CompileCase{"resultOnlyInFunctions",
                    "procedure P; begin Result := 1; end;",
                    {"1:20: Undeclared identifier: 'Result'."}},
        CompileCase{
            "lfAndCrLfAlike", "procedure P;\r\nbegin\r\n  y := 2;\r\nend;", {"3:3: Undeclared identifier: 'y'."}}),
    [](const ::testing::TestParamInfo<CompileCase>& info) { return std::string(info.param.name); });

// The message built by ErrorMessage names the program and the line but not the column; the error
// also keeps the offending token text and a numeric code.
TEST(Compiler, ErrorMessageNamesProgramAndLine)
{
    auto program = compileProgram("procedure OnPrint;\nbegin\n  Width := 3;\nend;");
    // ASSERT so the index-0 lookup below is reached only when exactly one error exists.
    ASSERT_EQ(program->GetSyntaxErrorCount(), 1);
    const TqsSyntaxError* error = program->GetSyntaxErrorForIndex(0);
    EXPECT_EQ(error->ErrorCode, 11);
    EXPECT_EQ(error->tokenText, "Width");
    EXPECT_EQ(error->ErrorMessage(program->ProgramName),
              QStringLiteral("Error: OnPrint, Line 3: Undeclared identifier: 'Width'."));
}

// Compile(false, true) here reads the header alone: the program is not marked compiled, yet no
// syntax error is recorded, the parameter list and the result value are filled, and no statements
// are built.
TEST(Compiler, HeaderOnlyReadsParametersAndResult)
{
    auto program = std::make_unique<TqsProgram>();
    program->SetSource("function Twice(X: Integer; var Y: String): Double;\nbegin\n  Result := X * 2;\nend;");
    program->Compile(false, true);
    EXPECT_FALSE(program->isCompiled());
    EXPECT_FALSE(program->GetSyntaxError());
    ASSERT_EQ(program->GetParameterCount(), 2);
    EXPECT_EQ(program->GetParameterForIndex(0)->VarName, "X");
    // A value parameter is read-only while a var parameter is not.
    EXPECT_TRUE(program->GetParameterForIndex(0)->IsReadOnly);
    EXPECT_FALSE(program->GetParameterForIndex(1)->IsReadOnly);
    EXPECT_EQ(program->GetParameterForIndex(1)->DataType(), dtString);
    ASSERT_NE(program->GetResultValue(), nullptr);
    EXPECT_EQ(program->GetResultValue()->DataType(), dtDouble);
    EXPECT_EQ(program->GetStatementCount(), 0);
}

// Each constant keeps the sign written before it: a leading minus negates even a system constant,
// so B's expected text is clRed's value negated, and a leading plus leaves 7 unchanged.
TEST(Compiler, ConstantsTakeTheirSigns)
{
    auto program = compileProgram("procedure P;\nconst A = -5; B = -clRed; C = +7; D = 'x';\nbegin end;");
    // The errors, joined one per line, are printed only when compiling fails, so a broken case
    // shows why.
    ASSERT_TRUE(program->isCompiled()) << errorsOf(*program).join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(program->GetConstantCount(), 4);
    EXPECT_EQ(program->GetConstantForIndex(0)->innerValue()->AsString(), "-5");
    EXPECT_EQ(program->GetConstantForIndex(1)->innerValue()->AsString(), "-255");
    EXPECT_EQ(program->GetConstantForIndex(2)->innerValue()->AsString(), "7");
    EXPECT_EQ(program->GetConstantForIndex(3)->innerValue()->AsString(), "x");
}

TEST(Compiler, FunctionResultIsReturned)
{
    // The lower-case spelling 'result' still assigns the function result, and Execute answers that
    // value, here 1.
    auto program = compileProgram("function One: Integer;\nbegin\n  result := 1;\nend;");
    ASSERT_TRUE(program->isCompiled());
    EXPECT_TRUE(program->IsFunctionType);
    TqsValue* result = program->Execute();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->AsString(), "1");
}

// Compile(true) recompiles only when needed: on a program that is already compiled it keeps the
// same statement objects, checked by pointer.
TEST(Compiler, OnlyIfNeededSkipsACompiledProgram)
{
    auto program = compileProgram("procedure P; var I: Integer; begin I := 1; end;");
    ASSERT_TRUE(program->isCompiled());
    TqsStatement* first = program->GetStatementForIndex(0);
    program->Compile(true);
    EXPECT_EQ(program->GetStatementForIndex(0), first);
    // Setting new source drops the compiled state and its statements and flags the source as
    // modified until the next compile clears the flag.
    program->SetSource("procedure P; var I: Integer; begin I := 2; end;");
    EXPECT_FALSE(program->isCompiled());
    EXPECT_TRUE(program->SourceModified);
    EXPECT_EQ(program->GetStatementCount(), 0);
    program->Compile(true);
    EXPECT_TRUE(program->isCompiled());
    EXPECT_FALSE(program->SourceModified);
}

// Shells and body edits work on CRLF text; the body is what lies between the line of begin and the
// line of end.
TEST(Compiler, BodyTextAndShells)
{
    TqsProgram program;
    program.ProgramName = "Calc";
    program.ProgramType = ttFunction;
    // A function shell gets a Variant result type and an unfinished "Result := " line between
    // blank lines.
    program.GenerateProgramShell();
    EXPECT_EQ(program.GetSource(), "function Calc: Variant;\r\nbegin\r\n\r\n  Result := \r\n\r\nend;");
    EXPECT_EQ(program.GetDeclaration(), "function Calc: Variant;");
    EXPECT_EQ(program.GetBodyText(), "\r\n  Result := \r\n");
    // SetBodyText replaces only the text between begin and end, leaving the declaration line as it
    // was.
    program.SetBodyText("  Result := 42;");
    EXPECT_EQ(program.GetSource(), "function Calc: Variant;\r\nbegin\r\n  Result := 42;\r\nend;");
    // GetBlock answers from begin through end, with a trailing CRLF.
    EXPECT_EQ(program.GetBlock(), "begin\r\n  Result := 42;\r\nend;\r\n");
    program.Compile();
    EXPECT_TRUE(program.isCompiled()) << errorsOf(program).join(QLatin1Char('\n')).toStdString();

    // ProgramType is left at its default here, and the shell comes out as a procedure.
    TqsProgram procedure;
    procedure.ProgramName = "Go";
    procedure.GenerateProgramShell();
    EXPECT_EQ(procedure.GetSource(), "procedure Go;\r\nbegin\r\n\r\nend;");
    // An LF-only source with nothing between begin and end has an empty body, and SetBodyText then
    // writes the whole source back with CRLF line ends.
    procedure.SetSource("procedure Go;\nbegin\nend;");
    EXPECT_EQ(procedure.GetBodyText(), QByteArray());
    procedure.SetBodyText("  MessageBeep;");
    EXPECT_EQ(procedure.GetSource(), "procedure Go;\r\nbegin\r\n  MessageBeep;\r\nend;");
}

// Limits are compile errors that name the limit, at the token where it was reached.
TEST(Compiler, LimitsAreNamedCompileErrors)
{
    // Nesting errors land at the 65th level: the prefix "procedure P; begin " ends at column 19,
    // each "if true then " is 13 wide, so the 64th if starts at 20 + 13 × 63 = 839 and its
    // condition at 842; in the argument case the first "Trunc(" is at column 41 and the 65th at 41
    // + 6 × 64 = 425.
    const QString nesting =
        QStringLiteral("Nesting limit reached: statements and arguments nest at most 64 levels deep.");
    // Each size case's prefix "procedure P; var V: Type; begin V := " is 40 characters, so the
    // first operator is at column 41 and the 2001st at 41 + width × 2000: 4042 for "+1" (shifted
    // by the leading 1), 8041 for "not ", 4041 for "- " and 2041 for "-".
    const QString size = QStringLiteral("Expression size limit reached: an expression holds at most 2000 operators.");
    const struct {
        const char* name;
        QByteArray source;
        QString error; // "line:column: message" of the first error
    } cases[] = {
        {"nested ifs", "procedure P; begin " + QByteArray("if true then ").repeated(200) + "MessageBeep; end;",
         QStringLiteral("1:842: ") + nesting},
        {"nested arguments",
         "procedure P; var I: Integer; begin I := " + QByteArray("Trunc(").repeated(100) + "1" +
             QByteArray(")").repeated(100) + "; end;",
         QStringLiteral("1:425: ") + nesting},
        {"long sum", "procedure P; var I: Integer; begin I := 1" + QByteArray("+1").repeated(5000) + "; end;",
         QStringLiteral("1:4042: ") + size},
        {"150,000 not", "procedure P; var B: Boolean; begin B := " + QByteArray("not ").repeated(150000) + "True; end;",
         QStringLiteral("1:8041: ") + size},
        {"40,000 unary minus",
         "procedure P; var I: Integer; begin I := " + QByteArray("- ").repeated(40000) + "1; end;",
         QStringLiteral("1:4041: ") + size},
        {"150,000 unary minus without blanks",
         "procedure P; var I: Integer; begin I := " + QByteArray("-").repeated(150000) + "1; end;",
         QStringLiteral("1:2041: ") + size},
    };
    // SCOPED_TRACE labels failures with the case name; only the first error is compared since more
    // may follow it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto program = compileProgram(c.source);
        // ASSERT so first() is never called on an empty error list.
        ASSERT_FALSE(program->isCompiled());
        ASSERT_FALSE(errorsOf(*program).isEmpty());
        EXPECT_EQ(errorsOf(*program).first(), c.error);
    }
}

// Branches of a case and links of an else-if chain are not nesting: lookup tables of many
// branches compile, run and are freed without deep recursion.
TEST(Compiler, LongCaseAndElseIfChains)
{
    // 62 and 63 branches lie near the nesting limit of 64 checked above, while 300 and 15000 go
    // far beyond it; all must compile and run.
    for (const int branches : {62, 63, 300, 15000}) {
        SCOPED_TRACE(branches);
        QByteArray cases;
        // The chain opens with the branch for 0, so each later i adds one "else if" link; with X
        // set to the last index both constructs must reach their final branch.
        QByteArray chain = "if X = 0 then Y := 0";
        for (int i = 0; i < branches; ++i) {
            cases += QByteArray::number(i) + ": Y := " + QByteArray::number(2 * i) + ";\n";
            if (i > 0)
                chain += "\nelse if X = " + QByteArray::number(i) + " then Y := " + QByteArray::number(3 * i);
        }
        // With 300 branches X is 299, so the case must show 2 × 299 = 598 and the chain 3 × 299 =
        // 897.
        const QByteArray x = QByteArray::number(branches - 1);
        const ScriptResult r = runBody("var X, Y: Integer;", "X := " + x + ";\ncase X of\n" + cases +
                                                                 "else Y := -1;\nend;\n"
                                                                 "ShowMessage(IntToStr(Y));\n" +
                                                                 chain + "\nelse Y := -1;\nShowMessage(IntToStr(Y));");
        EXPECT_EQ(toStd(r.errors), std::vector<std::string>{});
        EXPECT_EQ(toStd(r.shown), (std::vector<std::string>{QByteArray::number(2 * (branches - 1)).toStdString(),
                                                            QByteArray::number(3 * (branches - 1)).toStdString()}));
    }
}

} // namespace

namespace {

// A const program's shell opens a const section before begin, and its body text is that section
// rather than the text between begin and end.
TEST(DeclarationPrograms, ShellsAndBodies)
{
    cave::qs::TqsConstProgram consts;
    consts.ProgramName = "GlobalConsts";
    consts.GenerateProgramShell();
    EXPECT_EQ(consts.ChildType(), cave::qs::child::ConstProgram);
    EXPECT_EQ(consts.GetSource(), "procedure GlobalConsts;\r\nconst\r\n   \r\nbegin\r\n\r\nend;");
    EXPECT_EQ(consts.GetBodyText(), "const\r\n   ");
    consts.SetBodyText("const\r\n  Vat = 20;\r\n  Shop = 'Cellar';");
    // After compiling, the two written constants are counted, and declarationLine answers only the
    // header line with its CRLF.
    consts.Compile();
    ASSERT_TRUE(consts.isCompiled()) << errorsOf(consts).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(consts.GetConstantCount(), 2);
    EXPECT_EQ(consts.declarationLine(), "procedure GlobalConsts;\r\n");

    cave::qs::TqsVarProgram vars;
    vars.ProgramName = "GlobalVars";
    vars.GenerateProgramShell();
    EXPECT_EQ(vars.ChildType(), cave::qs::child::VarProgram);
    // A var program's body is likewise its var section; the one declared name becomes one local
    // variable.
    vars.SetBodyText("var\r\n  Count: Integer;");
    vars.Compile();
    ASSERT_TRUE(vars.isCompiled());
    EXPECT_EQ(vars.GetLocalVarCount(), 1);
}

} // namespace
