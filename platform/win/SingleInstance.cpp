#include "SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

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
} // namespace

SingleInstance::SingleInstance(const QString& name)
    : m_lock(std::make_unique<QLockFile>(lockFolder() + QLatin1Char('/') + name + QStringLiteral(".lock")))
{
    // Age alone never makes a lock stale; a dead owner does (QLockFile checks the PID).
    m_lock->setStaleLockTime(0);
    m_owned = m_lock->tryLock(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockPath() const
{
    return lockFolder();
}

} // namespace cave::win
