// Helpers for the engine tests: compile a program or a file of programs, run it, and see
// what it showed and which errors it reported.
#pragma once

#include "qsHost.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Readable Qt strings in test failure output.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace cave::qs {
class TqsProgram;
}

namespace cave::qs::test {

// Records ShowMessage texts and beeps while it is installed.
class RecordingHost final : public TqsHost {
  public:
    RecordingHost() { qsSetHost(this); }
    ~RecordingHost() override { qsSetHost(nullptr); }
    void showMessage(const QByteArray& text) override { messages.append(text); }
    void messageBeep() override { ++beeps; }

    QList<QByteArray> messages;
    int beeps = 0;
};

// Plain strings, so that tables of expected texts can be written with literals.
std::vector<std::string> toStd(const QStringList& list);
std::vector<std::string> toStd(const QList<QByteArray>& list);

// "line:column: message" for every syntax error of the program (column 1-based).
QStringList errorsOf(const TqsProgram& program);

// A single program compiled from its source.
std::unique_ptr<TqsProgram> compileProgram(const QByteArray& source);

struct ScriptResult {
    QStringList errors;      // compile errors of the file, as errorsOf gives them
    QList<QByteArray> shown; // ShowMessage texts of the run
    QString runError;        // message of a run-time failure
};

// Loads a file of programs and runs the procedure Main (when it compiled).
ScriptResult runScript(const QByteArray& source, qint64 stepLimit = 10'000'000);

// Wraps statements into "procedure Main; var ...; begin <body> end;" and runs it.
ScriptResult runBody(const QByteArray& declarations, const QByteArray& body);

} // namespace cave::qs::test
