// Helpers for the engine tests.
#include "ScriptTestSupport.h"

#include "qsErrors.h"
#include "qsProgram.h"
#include "qsRunControl.h"
#include "qsScriptFile.h"
#include "qsSyntaxError.h"

namespace cave::qs::test {

// Converts to std::string so results compare directly with std::vector<std::string> expectations;
// QString converts to UTF-8.
std::vector<std::string> toStd(const QStringList& list)
{
    std::vector<std::string> out;
    for (const QString& text : list)
        out.push_back(text.toStdString());
    return out;
}

std::vector<std::string> toStd(const QList<QByteArray>& list)
{
    std::vector<std::string> out;
    for (const QByteArray& text : list)
        out.push_back(text.toStdString());
    return out;
}

// Each error reads "line:column: message". The column is CharPos + 1, so "  X := 1;" with CharPos
// 2 gives column 3.
QStringList errorsOf(const TqsProgram& program)
{
    QStringList list;
    for (int i = 0; i < program.GetSyntaxErrorCount(); ++i) {
        const TqsSyntaxError* error = program.GetSyntaxErrorForIndex(i);
        list.append(QStringLiteral("%1:%2: %3").arg(error->LineNo).arg(error->CharPos + 1).arg(error->Msg));
    }
    return list;
}

std::unique_ptr<TqsProgram> compileProgram(const QByteArray& source)
{
    auto program = std::make_unique<TqsProgram>();
    program->SetSource(source);
    program->Compile();
    return program;
}

// Errors of every program in the file are gathered in file order. Main runs only when there are
// none and Main exists. The step budget applies to this run only and goes back to the default
// afterwards, and messages the host recorded become shown.
ScriptResult runScript(const QByteArray& source, qint64 stepLimit)
{
    ScriptResult result;
    RecordingHost host;
    TqsScriptFile file;
    file.load(source);
    for (int i = 0; i < file.programCount(); ++i)
        result.errors += errorsOf(*file.program(i));
    TqsProgram* main = file.find("Main");
    if (!result.errors.isEmpty() || !main)
        return result;
    TqsRunControl::setStepBudget(stepLimit);
    try {
        main->Execute();
    } catch (const EqsError& error) {
        result.runError = error.message();
    }
    TqsRunControl::setStepBudget(TqsRunControl::defaultStepBudget);
    result.shown = host.messages;
    return result;
}

ScriptResult runBody(const QByteArray& declarations, const QByteArray& body)
{
    return runScript("procedure Main;\n" + declarations + "\nbegin\n" + body + "\nend;\n");
}

} // namespace cave::qs::test
