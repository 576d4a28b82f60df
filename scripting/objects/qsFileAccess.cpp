#include "qsFileAccess.h"

#include "qsErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace cave::qs {

namespace {

QMutex g_mutex;
QStringList g_folders;

// The real path of a folder or of a file's folder (links resolved), kept even when the file
// itself does not exist yet.
QString realPath(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + info.fileName();
}

bool inside(const QString& path, const QString& folder)
{
    const QString root = realPath(folder);
    return !root.isEmpty() && (path == root || path.startsWith(root + QLatin1Char('/')));
}

} // namespace

void TqsFileAccess::setAllowedFolders(const QStringList& folders)
{
    QMutexLocker lock(&g_mutex);
    g_folders = folders;
}

QStringList TqsFileAccess::allowedFolders()
{
    QMutexLocker lock(&g_mutex);
    return g_folders;
}

QString TqsFileAccess::checked(const QString& fileName)
{
    const QString refused = QStringLiteral("File access denied: %1").arg(fileName);
    if (fileName.isEmpty() || !QDir::isAbsolutePath(fileName))
        throw ECodeError(refused);
    const QString path = realPath(QDir::cleanPath(fileName));
    if (!path.isEmpty()) {
        for (const QString& folder : allowedFolders()) {
            if (inside(path, folder))
                return path;
        }
    }
    throw ECodeError(refused);
}

} // namespace cave::qs
