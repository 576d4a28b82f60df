// The fuzz harness.
#include "qsFuzzHarness.h"

#include "qsErrors.h"
#include "qsHost.h"
#include "qsParser.h"
#include "qsProgram.h"
#include "qsRunControl.h"
#include "qsScriptFile.h"

namespace cave::qs {

namespace {

constexpr std::size_t kMaxInput = 64 * 1024;
constexpr qint64 kStepsPerRun = 20000;
constexpr qsizetype kMaxString = 1024 * 1024; // keeps the fuzzer fast and its memory low

} // namespace

int qsFuzzOne(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxInput)
        return 0;
    qsSetHost(nullptr); // the silent host
    TqsRunControl::setMaxStringLength(kMaxString);
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    TqsParser parser;
    parser.Read(text);
    QByteArray dump;
    parser.Write(dump);
    TqsScriptFile file;
    file.load(text);
    for (int i = 0; i < file.programCount(); ++i) {
        TqsProgram* program = file.program(i);
        if (!program->isCompiled() || program->GetParameterCount() > 0)
            continue;
        TqsRunControl::setStepBudget(kStepsPerRun);
        try {
            program->Execute();
        } catch (const EqsError&) {
            // run errors are answers, not faults
        }
    }
    TqsRunControl::setStepBudget(TqsRunControl::defaultStepBudget);
    TqsRunControl::setMaxStringLength(TqsRunControl::defaultMaxStringLength);
    return 0;
}

} // namespace cave::qs
