/*
 * Measures peak memory from Linux's own counters. PeakWatch resets this process's peak through
 * /proc/self/clear_refs and reads resident sizes from /proc/self/status. runChild spawns a program
 * with its output sent to temporary files and takes its peak from the rusage that wait4 reports
 * when it ends.
 */
#include "PeakMemory.h"

#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace cave::test {

namespace {

// A field of /proc/self/status in MB ("VmRSS", "VmHWM").
double statusMegabytes(const char* field)
{
    // A missing file or field answers 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

} // namespace

PeakWatch::PeakWatch()
{
    ::malloc_trim(0); // what the heap keeps of freed memory would otherwise hide new growth
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 resets the peak resident size to the current one; where the write is refused,
    // VmHWM keeps the peak of the whole process life.
    m_available = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    clear.close();
    m_start = statusMegabytes("VmRSS");
}

double PeakWatch::growthMegabytes() const
{
    // This is the peak since the reset minus the resident size taken at construction.
    return statusMegabytes("VmHWM") - m_start;
}

ChildRun runChild(const QString& program, const QStringList& arguments, const QString& folder,
                  const QStringList& environment, int timeoutMs)
{
    ChildRun run;
    QTemporaryDir out;
    const QByteArray outPath = QFile::encodeName(out.filePath(QStringLiteral("out")));
    const QByteArray errPath = QFile::encodeName(out.filePath(QStringLiteral("err")));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const QByteArray dir = QFile::encodeName(folder);
    // A glibc extension, not POSIX; the child starts in folder.
    posix_spawn_file_actions_addchdir_np(&actions, dir.constData());
    std::vector<QByteArray> texts{QFile::encodeName(program)};
    for (const QString& a : arguments)
        texts.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& t : texts)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    // This process's environment with the given settings over it.
    std::vector<QByteArray> settings;
    for (char** e = environ; *e; ++e) {
        const QByteArray entry(*e);
        // The key keeps its '=', so "LANG=" matches a setting "LANG=fr_FR.UTF-8" but not one for
        // "LANGUAGE".
        const QByteArray key = entry.left(entry.indexOf('=') + 1);
        bool replaced = false;
        for (const QString& s : environment)
            replaced = replaced || s.toLocal8Bit().startsWith(key);
        if (!replaced)
            settings.push_back(entry);
    }
    for (const QString& s : environment)
        settings.push_back(s.toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& s : settings)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so program must be a path.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // A spawn failure answers exitCode -1 and empty output.
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    // A child still running after the time allowed is ended (a fault that never ends).
    for (int waited = 0; wait4(pid, &status, WNOHANG, &usage) == 0; waited += 10) {
        // Polls every 10 ms; waited counts the sleeps, not the time actually elapsed.
        if (waited >= timeoutMs) {
            ::kill(pid, SIGKILL);
            // Reaps the killed child so its usage is filled in; it ended by a signal, so exitCode
            // stays -1.
            wait4(pid, &status, 0, &usage);
            break;
        }
        ::usleep(10000);
    }
    if (WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    // On Linux ru_maxrss is in kB.
    run.peakMegabytes = double(usage.ru_maxrss) / 1024.0;
    QFile outFile(out.filePath(QStringLiteral("out")));
    if (outFile.open(QIODevice::ReadOnly))
        run.out = outFile.readAll();
    QFile errFile(out.filePath(QStringLiteral("err")));
    if (errFile.open(QIODevice::ReadOnly))
        run.err = errFile.readAll();
    // The temporary folder and its files are removed when out goes out of scope, after both have
    // been read.
    return run;
}

} // namespace cave::test
