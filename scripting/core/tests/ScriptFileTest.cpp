// Files of several programs: positions in the file, errors between programs, and sizes that
// once took quadratic time or memory (the bench script reports their time and memory).
#include "ScriptTestSupport.h"

#include "qsProgram.h"
#include "qsScriptFile.h"
#include "qsSyntaxError.h"

#include <gtest/gtest.h>

using namespace cave::qs;
using namespace cave::qs::test;

namespace {

using Lines = std::vector<std::string>;

TEST(ScriptFile, ErrorsKeepTheirPlaceInTheFile)
{
    const struct {
        const char* name;
        QByteArray source;
        Lines errors;
    } cases[] = {
        {"third program after a comment over two lines",
         "procedure A; begin end;\n{ a comment\n  over two lines } procedure B; begin end;\n"
         "procedure C;\nbegin\n  Bottles := 1;\nend;\nprocedure Main; begin end;",
         {"6:3: Undeclared identifier: 'Bottles'."}},
        {"a program on the line of another",
         "procedure A; begin end; procedure Main; begin X := 1; end;",
         {"1:47: Undeclared identifier: 'X'."}},
        // Routines do not nest: the inner header is reported where it stands.
        {"nested routine",
         "procedure Main;\n  procedure Helper;\n  begin\n  end;\nbegin\nend;",
         {"2:3: Expected: 'begin', 'const' or 'var', but found 'procedure' instead."}},
        {"missing end of a program before the next one",
         "procedure A;\nbegin\nend\nprocedure Main; begin end;",
         {"4:1: Expected: ';', but found 'procedure' instead."}},
        {"unterminated string",
         "procedure Foo;\nbegin\n  ShowMessage('abc\n  );\nend;\nprocedure Main; begin end;",
         {"3:15: Parser error."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toStd(runScript(c.source).errors), c.errors);
    }
}

TEST(ScriptFile, TokenizerErrorsNameTheirProgram)
{
    TqsScriptFile file;
    file.load("procedure Main; begin end;\nprocedure Foo;\nbegin\n  ShowMessage('abc\n  );\nend;\n");
    TqsProgram* owner = nullptr;
    const TqsSyntaxError* error = file.firstError(&owner);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->ErrorMessage(owner->ProgramName), QStringLiteral("Error: Foo, Line 4: Parser error."));
}

// Each program holds its own text only, whatever its place in the file.
TEST(ScriptFile, TenThousandProcedures)
{
    QByteArray source;
    for (int i = 0; i < 10000; ++i)
        source += "procedure P" + QByteArray::number(i) + ";\nbegin\n  Count := Count + 1;\nend;\n\n";
    source.replace("Count := Count + 1;", "");
    source += "procedure Main;\nbegin\n  P0;\n  P9999;\n  ShowMessage('ok');\n  X := 1;\nend;\n";
    TqsScriptFile file;
    file.load(source);
    ASSERT_EQ(file.programCount(), 10001);
    EXPECT_LT(file.program(9999)->GetSource().size(), 40);
    TqsProgram* owner = nullptr;
    const TqsSyntaxError* error = file.firstError(&owner);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(owner->ProgramName, "Main");
    EXPECT_EQ(error->LineNo, 50006);
    EXPECT_EQ(error->CharPos, 2);
    source.replace("  X := 1;\n", "");
    EXPECT_EQ(toStd(runScript(source).shown), Lines{"ok"});
}

// Compiling frees the tokens of each finished statement of a body: what is found after a
// long body (in a statement, between statements, inside a nested block, at the end of the
// text, in an unreadable string) keeps its line and column.
TEST(ScriptFile, ErrorsAfterALongBodyKeepTheirPlace)
{
    QByteArray body;
    for (int i = 0; i < 3000; ++i)
        body += "  I := I + 1;\n"; // lines 4 to 3003
    QByteArray nested = "  if I > 0 then\n  begin\n";
    for (int i = 0; i < 600; ++i)
        nested += "    I := I - 1;\n";
    const struct {
        const char* name;
        QByteArray tail; // from line 3004 on
        Lines errors;
    } cases[] = {
        {"undeclared name", "  J := 2;\nend;\n", {"3004:3: Undeclared identifier: 'J'."}},
        {"no statement",
         "  I := 1;\n  3;\nend;\n",
         {"3005:3: Expected: identifier, type, '(', ';', 'case', 'end', 'for', 'if', 'repeat' or 'while', but "
          "found '3' instead."}},
        {"missing final semicolon",
         "  I := 1;\nend",
         {"3005:1: Expected: ';', but found 'end' instead.", "3005:1: Unexpected end of source."}},
        {"end of the text after a statement",
         "  case I of\n    1: I := 2;\n  end",
         {"3006:3: Expected: ';', but found 'end' instead.", "3006:3: Unexpected end of source."}},
        {"unterminated string", "  ShowMessage('abc\n  );\nend;\n", {"3004:15: Parser error."}},
        {"inside a long nested block", nested + "    K := 1;\n  end;\nend;\n", {"3606:5: Undeclared identifier: 'K'."}},
        {"after a nested block",
         "  if I > 0 then\n  begin\n    I := 0;\n  end;\n  L := 1;\nend;\n",
         {"3008:3: Undeclared identifier: 'L'."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray source = "procedure Main;\nvar I: Integer;\nbegin\n" + body + c.tail;
        EXPECT_EQ(toStd(runScript(source).errors), c.errors);
    }
}

// About 10 MB of report code in one file: procedures with declarations, assignments, calls,
// conditions, loops, strings and comments.
TEST(ScriptFile, TenMegabytesOfSource)
{
    QByteArray source;
    int procedures = 0;
    while (source.size() < 10 * 1024 * 1024) {
        const QByteArray n = QByteArray::number(procedures++);
        source += "{ Totals of shelf " + n + " }\nfunction Shelf" + n +
                  "(Bottles: Integer; Name: String): Integer;\n"
                  "var\n  Total, Index: Integer;\n  Label: String;\nbegin\n  Total := 0;\n";
        for (int k = 0; k < 40; ++k) {
            const QByteArray i = QByteArray::number(k);
            source += "  if Bottles > " + i + " then\n    Total := Total + Bottles * " + i + " - " + i +
                      "\n  else\n    Label := Name + ' shelf " + i + "';\n";
        }
        source += "  for Index := 1 to 3 do\n    Total := Total + Index;\n  Result := Total + Length(Label);\nend;\n\n";
    }
    source += "procedure Main;\nbegin\n  ShowMessage(IntToStr(Shelf0(2, 'a') + Shelf" +
              QByteArray::number(procedures - 1) + "(1, 'b')));\nend;\n";
    ASSERT_GE(source.size(), 10 * 1024 * 1024);
    const ScriptResult r = runScript(source);
    EXPECT_EQ(toStd(r.errors), Lines{});
    EXPECT_EQ(toStd(r.shown), Lines{"33"});
}

} // namespace
