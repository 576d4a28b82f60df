#include "SingleInstance.h"

#include "CheckedWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace cave::win {

namespace {
QString lockFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    return folder;
}

// The system's reason why a small file cannot be written beside the lock.
QString writeRefusal(const QString& lockFile)
{
    const QByteArray probe = QFile::encodeName(lockFile + QStringLiteral(".probe"));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return systemErrorText();
    const char line[] = "0123456789\n";
    QString reason;
    if (::write(fd, line, sizeof line) != ssize_t(sizeof line) || ::fsync(fd) != 0)
        reason = systemErrorText();
    ::close(fd);
    ::unlink(probe.constData());
    return reason;
}
} // namespace

SingleInstance::SingleInstance(const QString& name)
    : m_file(lockFolder() + QLatin1Char('/') + name + QStringLiteral(".lock")),
      m_lock(std::make_unique<QLockFile>(m_file))
{
    // Age alone never makes a lock stale; a dead owner does (QLockFile checks the PID).
    m_lock->setStaleLockTime(0);
    m_owned = m_lock->tryLock(0);
    if (!m_owned && m_lock->error() == QLockFile::LockFailedError && !ownerMayRun()) {
        // A lock QLockFile keeps: it names no process (cut short by a power
        // cut) or one that ended, and QLockFile could not clear it.
        if (::unlink(QFile::encodeName(m_file).constData()) != 0 && errno != ENOENT) {
            m_leftBehind = true;
            m_failure = systemErrorText();
            return;
        }
        m_owned = m_lock->tryLock(0);
    }
    if (m_owned)
        return;
    if (m_lock->error() == QLockFile::LockFailedError) {
        m_heldElsewhere = true;
        return;
    }
    m_failure = writeRefusal(m_file);
    if (m_failure.isEmpty())
        m_failure = m_lock->error() == QLockFile::PermissionError ? QStringLiteral("permission denied")
                                                                  : QStringLiteral("the lock file cannot be written");
}

SingleInstance::~SingleInstance() = default;

// True while the lock names a process that runs, or may run (another host's).
// One being created is empty only for an instant: the owner is read again
// after a short wait before a lock that names no process counts as dead.
bool SingleInstance::ownerMayRun() const
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        qint64 pid = 0;
        QString host;
        QString application;
        if (m_lock->getLockInfo(&pid, &host, &application)) {
            if (!host.isEmpty() && host != QSysInfo::machineHostName())
                return true;
            return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
        }
        if (!QFileInfo::exists(m_file))
            return false;
        if (attempt == 0)
            QThread::msleep(kCreationGraceMs);
    }
    return false;
}

QString SingleInstance::lockPath() const
{
    return lockFolder();
}

QString SingleInstance::lockFile() const
{
    return m_file;
}

} // namespace cave::win
