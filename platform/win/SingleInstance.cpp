#include "SingleInstance.h"

#include "CheckedWrite.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>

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
    // Age alone never makes a lock stale; a dead owner does (QLockFile checks the PID).
    m_lock->setStaleLockTime(0);
    m_owned = m_lock->tryLock(0);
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

QString SingleInstance::lockPath() const
{
    return lockFolder();
}

QString SingleInstance::lockFile() const
{
    return m_file;
}

} // namespace cave::win
