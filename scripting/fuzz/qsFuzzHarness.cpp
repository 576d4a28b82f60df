// The fuzz harnesses.
#include "qsFuzzHarness.h"

#include "qsBridges.h"
#include "qsCodeModule.h"
#include "qsErrors.h"
#include "qsFileAccess.h"
#include "qsHost.h"
#include "qsObjectTable.h"
#include "qsParser.h"
#include "qsProgram.h"
#include "qsRunControl.h"
#include "qsScriptFile.h"

#include <cstdio>
#include <cstdlib>

namespace cave::qs {

namespace {

// Inputs over this size return 0 at once, unrun.
constexpr std::size_t kMaxInput = 64 * 1024;
constexpr std::size_t kMaxStream = 2 * 1024 * 1024;
// The step budget each run gets, so a script that loops forever ends.
constexpr qint64 kStepsPerRun = 20000;
constexpr qsizetype kMaxString = 1024 * 1024; // keeps the fuzzer fast and its memory low

// The settings of a fuzz run for its lifetime: silent, small, no file reachable.
struct FuzzRun {
    FuzzRun()
    {
        // The static local makes the bridge registration happen once per process, however many
        // runs follow.
        static const bool registered = (qsRegisterFrameworkBridges(), true);
        (void)registered;
        qsSetHost(nullptr); // the silent host
        TqsFileAccess::setRules({});
        TqsRunControl::setMaxStringLength(kMaxString);
        TqsRunControl::setStepBudget(kStepsPerRun);
        TqsRunLimits limits;
        // Each run may use at most 64 MiB.
        limits.bytes = 64 * 1024 * 1024;
        TqsRunControl::setLimits(limits);
    }
    // Restores the defaults, so tests sharing the process, such as the regression test, do not
    // inherit the fuzz limits.
    ~FuzzRun()
    {
        TqsRunControl::setStepBudget(TqsRunControl::defaultStepBudget);
        TqsRunControl::setMaxStringLength(TqsRunControl::defaultMaxStringLength);
        TqsRunControl::setLimits({});
    }
};

// Aborting makes the fuzzer keep the input as a crash.
[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "stream round trip broken: %s\n", what);
    std::abort();
}

} // namespace

int qsFuzzOne(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxInput)
        return 0;
    FuzzRun run;
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    TqsParser parser;
    // Tokenising and writing the tokens back exercise the parser; the dump is not compared with
    // anything.
    parser.Read(text);
    QByteArray dump;
    parser.Write(dump);
    TqsScriptFile file;
    file.load(text);
    TqsObjectOwner owner;
    // Objects the scripts make belong to owner; freeAll after each program stops them reaching the
    // next one.
    TqsObjectOwner::Scope scope(&owner);
    for (int i = 0; i < file.programCount(); ++i) {
        TqsProgram* program = file.program(i);
        // A program that needs parameters cannot be run with none, so it is skipped.
        if (!program->isCompiled() || program->GetParameterCount() > 0)
            continue;
        try {
            program->Execute();
        } catch (const EqsError&) {
            // run errors are answers, not faults
        }
        owner.freeAll();
    }
    return 0;
}

int qsFuzzStream(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxStream)
        return 0;
    FuzzRun run;
    TqsCodeModule first;
    (void)first.readProgramStream(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QByteArray written = first.programStream();
    TqsCodeModule second;
    QString error;
    if (!second.readProgramStream(written, &error))
        broken(qPrintable(error));
    if (second.programStream() != written)
        broken("written twice, not the same");
    second.FixupProgramReferences(); // handlers without components go
    // If BeforePrint throws, AfterPrint is skipped; BeforePrint has already dropped its own run.
    try {
        second.BeforePrint();
        second.AfterPrint();
    } catch (const EqsError&) {
        // compile and run errors are answers, not faults
    }
    return 0;
}

} // namespace cave::qs
