// Compiles a QSP source file of procedures and functions and runs its procedure Main (or the
// last parameterless procedure). ShowMessage texts go to standard output, one per line;
// a compile error goes to standard error with its line and column (exit 1); a run error
// likewise (exit 2). The list classes (TList, TStrings, TStringList) are there; the code reaches
// no file but in the folder --folder names. Compiling and running is one run
// within the limits of a print run, or those the options set.
#include "qsBridges.h"
#include "qsErrors.h"
#include "qsFileAccess.h"
#include "qsHost.h"
#include "qsObjectTable.h"
#include "qsProgram.h"
#include "qsRunControl.h"
#include "qsScriptFile.h"
#include "qsSyntaxError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <exception>

using namespace cave::qs;

namespace {

class ConsoleHost final : public TqsHost {
  public:
    void showMessage(const QByteArray& text) override
    {
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        std::fputc('\n', stdout);
    }
    void messageBeep() override {}
};

TqsProgram* mainProgram(const TqsScriptFile& file)
{
    if (TqsProgram* program = file.find("Main"))
        return program;
    for (int i = file.programCount() - 1; i >= 0; --i) {
        TqsProgram* program = file.program(i);
        if (program->ProgramType == ttProcedure && program->GetParameterCount() == 0)
            return program;
    }
    return nullptr;
}

// The whole message, with control bytes (a NUL in a token, for one) shown as #n.
void printMessage(FILE* out, const QByteArray& text)
{
    QByteArray shown;
    shown.reserve(text.size());
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 32 && c != '\t' && c != '\n')
            shown += '#' + QByteArray::number(int(c));
        else
            shown += c;
    }
    std::fwrite(shown.constData(), 1, size_t(shown.size()), out);
}

int usage()
{
    const TqsRunLimits limits;
    std::fprintf(stderr,
                 "usage: qsp-run [--steps N] [--memory MB] [--time S] [--written MB] [--folder DIR] file.qsp\n"
                 "  --steps N    step budget of the run (default %lld; 0: unlimited)\n"
                 "  --memory MB  what the code's strings, lists and frames may take (default %lld)\n"
                 "  --time S     seconds of code, compiling included (default %g)\n"
                 "  --written MB what the code's files may take (default %lld)\n"
                 "  --folder DIR the folder the code may read and write (none by default)\n",
                 static_cast<long long>(TqsRunControl::defaultStepBudget),
                 static_cast<long long>(limits.bytes / (1024 * 1024)), double(limits.milliseconds) / 1000.0,
                 static_cast<long long>(limits.written / (1024 * 1024)));
    return 64;
}

// A positive number of the option's unit times `scale`, or -1.
qint64 amount(const char* text, double scale)
{
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    return end != text && *end == '\0' && value > 0 ? qint64(value * scale) : -1;
}

} // namespace

int main(int argc, char** argv)
{
    const char* path = nullptr;
    TqsRunLimits limits;
    TqsFileRules files;
    for (int i = 1; i < argc; ++i) {
        const bool valued = i + 1 < argc;
        qint64* limit = nullptr;
        double scale = 1024.0 * 1024.0;
        if (std::strcmp(argv[i], "--memory") == 0) {
            limit = &limits.bytes;
        } else if (std::strcmp(argv[i], "--time") == 0) {
            limit = &limits.milliseconds;
            scale = 1000.0;
        } else if (std::strcmp(argv[i], "--written") == 0) {
            limit = &limits.written;
        }
        if (limit && valued) {
            if ((*limit = amount(argv[++i], scale)) < 0)
                return usage();
        } else if (std::strcmp(argv[i], "--steps") == 0 && valued) {
            TqsRunControl::setStepBudget(std::strtoll(argv[++i], nullptr, 10));
        } else if (std::strcmp(argv[i], "--folder") == 0 && valued) {
            files.write << QDir(QString::fromLocal8Bit(argv[++i])).absolutePath();
        } else if (!path && !limit) {
            path = argv[i];
        } else {
            return usage();
        }
    }
    if (!path)
        return usage();
    TqsRunControl::setLimits(limits);
    TqsFileAccess::setRules(files);
    qsRegisterListBridges();
    QFile input(QString::fromLocal8Bit(path));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read the file\n", path);
        return 66;
    }
    // Compiling takes many times the source's size in memory: sources past a module's size
    // are refused before they are read.
    if (input.size() > TqsRunControl::maxModuleSourceSize) {
        std::fprintf(stderr, "%s: the code is too long: %lld bytes, at most %lld allowed\n", path,
                     static_cast<long long>(input.size()), static_cast<long long>(TqsRunControl::maxModuleSourceSize));
        return 1;
    }
    ConsoleHost host;
    qsSetHost(&host);
    TqsObjectOwner objects;
    const TqsObjectOwner::Scope made(&objects);
    TqsRunControl::OwnRun run;
    TqsRunControl::CodeClock clock;
    TqsScriptFile file;
    try {
        file.load(input.readAll());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: ", path);
        printMessage(stderr, QByteArray(error.what()) + '\n');
        return 2;
    }
    TqsProgram* owner = nullptr;
    if (TqsSyntaxError* error = file.firstError(&owner)) {
        // A program whose header could not be read is named after the file.
        const QByteArray name = owner->ProgramName.isEmpty()
                                    ? QFileInfo(QString::fromLocal8Bit(path)).baseName().toUtf8()
                                    : owner->ProgramName;
        std::fprintf(stderr, "%s:%d:%d: ", path, error->LineNo, error->CharPos + 1);
        printMessage(stderr, error->ErrorMessage(name).toUtf8() + '\n');
        return 1;
    }
    TqsProgram* program = mainProgram(file);
    if (!program) {
        std::fprintf(stderr, "%s: no procedure Main\n", path);
        return 1;
    }
    try {
        program->Execute();
        run.finish();
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "Could not run program: ");
        printMessage(stderr, program->ProgramName + '\n' + QByteArray(error.what()) + '\n');
        return 2;
    }
    std::fflush(stdout);
    return 0;
}
