/*
 * Spill files are named after the process id, and files whose process has ended are removed; a
 * process is checked by sending it signal 0.
 */
#include "SpillFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace cave::core {

namespace {

bool processRuns(qint64 pid)
{
    // Signal 0 only checks: any answer but ESRCH, EPERM included, means the process exists. A pid
    // of 0 or less is never taken as running.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH);
}

} // namespace

QString spillFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Corkhaven/pages");
}

QString spillFileTemplate()
{
    return spillFolder() + QStringLiteral("/pages-%1-XXXXXX").arg(::getpid());
}

int removeStaleSpillFiles()
{
    static const QRegularExpression name(QStringLiteral("^pages-(\\d+)-"));
    const QDir folder(spillFolder());
    int removed = 0;
    for (const QString& file : folder.entryList(QDir::Files | QDir::Hidden)) {
        const auto match = name.match(file);
        // Only files actually removed are counted; this process's own files stay, since it runs.
        if (match.hasMatch() && !processRuns(match.captured(1).toLongLong()) && QFile::remove(folder.filePath(file)))
            ++removed;
    }
    return removed;
}

} // namespace cave::core
