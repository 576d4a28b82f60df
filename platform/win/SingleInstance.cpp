#include "SingleInstance.h"

#include "CheckedWrite.h"
#include "LockOwner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#include <cerrno>

#include <fcntl.h>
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
    // Age alone never makes a lock stale; a gone owner does.
    m_lock->setStaleLockTime(0);
    m_owned = m_lock->tryLock(0);
    if (!m_owned && m_lock->error() == QLockFile::LockFailedError) {
        const LockOwner owner = judgeOwner();
        if (owner == LockOwner::OtherComputer) {
            m_heldByOtherComputer = true;
            return;
        }
        if (owner == LockOwner::Gone) {
            // A lock QLockFile keeps: it names no process (cut short by a
            // power cut), one that ended, or one of an earlier name of this
            // machine, and QLockFile could not clear it.
            if (::unlink(QFile::encodeName(m_file).constData()) != 0 && errno != ENOENT) {
                m_leftBehind = true;
                m_failure = systemErrorText();
                return;
            }
            m_owned = m_lock->tryLock(0);
        }
    }
    if (m_owned) {
        m_otherComputer.clear();
        return;
    }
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

// One being created is empty only for an instant: the owner is read again
// after a short wait before a lock that names no process counts as gone.
LockOwner SingleInstance::judgeOwner()
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        LockFileInfo info;
        if (readLockFileInfo(m_file, info)) {
            if (info.computer != QSysInfo::machineHostName())
                m_otherComputer = info.computer;
            return judgeLockOwner(info, thisMachine(lockFolder()));
        }
        if (!QFileInfo::exists(m_file))
            return LockOwner::Gone;
        if (attempt == 0)
            QThread::msleep(kCreationGraceMs);
    }
    return LockOwner::Gone;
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
