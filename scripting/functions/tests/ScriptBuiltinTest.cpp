// Built-ins and value rules as QSP programs use them: compiled, run, results and errors.
#include "qsClass.h"
#include "qsDateUtils.h"
#include "qsErrors.h"
#include "qsFormatSettings.h"
#include "qsHost.h"
#include "qsProgram.h"
#include "qsSyntaxError.h"

#include <gtest/gtest.h>

using namespace cave::qs;

namespace {

// A fixed moment built from encodeDate and encodeTime; with setClock it makes CurrentDate and
// every other clock read give the same answer on each run, which the CurrentDate case expects in
// the default date format.
double fixedNow()
{
    return *encodeDate(2024, 3, 1) + *encodeTime(14, 5, 9, 7);
}

// A host that keeps what scripts send to the user, so the tests can check how many messages and
// beeps reached it.
class RecordingHost : public TqsHost {
  public:
    void showMessage(const QByteArray& text) override { messages << text; }
    void messageBeep() override { ++beeps; }
    QList<QByteArray> messages;
    int beeps = 0;
};

class ScriptBuiltins : public ::testing::Test {
  protected:
    // Each test starts from default format settings, the fixed clock and the recording host;
    // TearDown takes the host and clock away again so no later test sees them.
    void SetUp() override
    {
        setFormatSettings(FormatSettings());
        setClock(fixedNow);
        qsSetHost(&m_host);
    }
    void TearDown() override
    {
        qsSetHost(nullptr);
        setClock(nullptr);
    }

    // Compiles a function and answers "<type> <text>" of its result, or the compile errors.
    std::string run(const char* source)
    {
        // Compile errors come back as one string, each message ended by ';'; run errors are not
        // caught here and leave as the script's exception, which RunErrorsLeaveTheRunAsExceptions
        // relies on.
        TqsProgram program;
        program.SetSource(QByteArray(source));
        program.Compile();
        if (program.GetSyntaxError()) {
            std::string errors;
            for (int i = 0; i < program.GetSyntaxErrorCount(); ++i)
                errors += program.GetSyntaxErrorForIndex(i)->Msg.toStdString() + ";";
            return "compile: " + errors;
        }
        TqsValue* result = program.Execute();
        return result ? result->GetValue()->AsString().toStdString() : "nil";
    }

    RecordingHost m_host;
};

} // namespace

TEST_F(ScriptBuiltins, FunctionsReturnTheirResults)
{
    // Several answers come from value rules: the expected RGB value 131328 is 1*256 + 2*65536, so
    // red 256 adds 0; Chr(321) gives 321 mod 256 = 65, 'A'; Round goes to the even neighbour, 2 +
    // (-2)*10 = -18; Integer overflow wraps; div truncates towards zero; Currency keeps four
    // decimals; strings compare by byte, 'B' (66) below 'a' (97).
    const struct {
        const char* source;
        const char* expected;
    } cases[] = {
        {"function F: String;\nbegin\n  Result := Copy('abcdef', 3, 2);\nend;", "cd"},
        {"function F: Integer;\nbegin\n  Result := RGB(256, 1, 2);\nend;", "131328"},
        {"function F: Char;\nbegin\n  Result := Chr(321);\nend;", "A"},
        {"function F: Integer;\nbegin\n  Result := StrToIntDef('x', 7);\nend;", "7"},
        {"function F: Integer;\nbegin\n  Result := Round(2.5) + Round(-2.5) * 10;\nend;", "-18"},
        {"function F: String;\nbegin\n  Result := FormatFloat('#,##0.00', 1234.5);\nend;", "1,234.50"},
        {"function F: Date;\nbegin\n  Result := CurrentDate;\nend;", "3/1/2024"},
        {"function F: Extended;\nbegin\n  Result := 7 / 2;\nend;", "3.5"},
        {"function F: Integer;\nbegin\n  Result := 2147483647 + 1;\nend;", "-2147483648"},
        {"function F: Integer;\nbegin\n  Result := -7 div 2;\nend;", "-3"},
        {"function F: Currency;\nbegin\n  Result := 1.23456;\nend;", "1.2346"},
        {"function F: String;\nbegin\n  Result := 'ab' + 'c';\nend;", "abc"},
        {"function F: Boolean;\nbegin\n  Result := 'B' < 'a';\nend;", "True"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(c.source), c.expected) << c.source;
}

TEST_F(ScriptBuiltins, VarParametersChangeTheCallersVariables)
{
    // DecodeDate writes through its three var arguments, and Y*10000 + M*100 + D packs them into
    // one number to compare.
    EXPECT_EQ(run("function F: Integer;\n"
                  "var\n  Y, M, D: Integer;\n"
                  "begin\n"
                  "  DecodeDate(EncodeDate(2024, 3, 1), Y, M, D);\n"
                  "  Result := Y * 10000 + M * 100 + D;\n"
                  "end;"),
              "20240301");
    // Delete(S, 2, 3) takes out 'bcd' and leaves 'aef'; Insert at position 2 then gives 'aXYef'.
    EXPECT_EQ(run("function F: String;\n"
                  "var\n  S: String;\n"
                  "begin\n"
                  "  S := 'abcdef';\n"
                  "  Delete(S, 2, 3);\n"
                  "  Insert('XY', S, 2);\n"
                  "  Result := S;\n"
                  "end;"),
              "aXYef");
}

TEST_F(ScriptBuiltins, UserCallsReachTheHost)
{
    // The procedure has no result, so only what reached the host is checked.
    run("procedure P;\nbegin\n  ShowMessage('Hello');\n  MessageBeep;\nend;");
    EXPECT_EQ(m_host.messages, QList<QByteArray>{"Hello"});
    EXPECT_EQ(m_host.beeps, 1);
}

TEST_F(ScriptBuiltins, RunErrorsLeaveTheRunAsExceptions)
{
    EXPECT_THROW(run("function F: Integer;\nbegin\n  Result := 7 mod 0;\nend;"), EDivByZero);
    EXPECT_THROW(run("function F: Integer;\nbegin\n  Result := StrToInt('4x');\nend;"), EConvertError);
    EXPECT_THROW(run("function F: Extended;\nbegin\n  Result := Sqrt(-1);\nend;"), EInvalidOp);
    EXPECT_THROW(run("function F: Extended;\nbegin\n  Result := Ln(0);\nend;"), EDivByZero);
    // Unlike mod by zero, integer div by zero answers 0 and throws nothing.
    EXPECT_EQ(run("function F: Integer;\nbegin\n  Result := 5 div 0;\nend;"), "0");
}
