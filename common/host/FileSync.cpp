/*
 * Provides the flush steps for durable file replacement: fsync on a file, a rename that replaces
 * the target, then fsync on the target's folder so that the new directory entry reaches the disk.
 * Failures come back as a Status carrying errno's text or QFile's error text.
 */
#include "FileSync.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace cave {

namespace {

void syncFolderOf(const QString& file)
{
    // A directory can only be fsynced through a descriptor opened on it, hence O_DIRECTORY on the
    // absolute parent path.
    const int fd = ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    // If the folder cannot be opened, the folder flush is skipped and the caller is not told; the
    // fsync result below is not checked either.
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

QString systemErrorText()
{
    // Reads errno as it stands, so it must be called straight after the failed call, before
    // anything else can change errno.
    return QString::fromLocal8Bit(std::strerror(errno));
}

Status syncFileToDisk(const QString& path)
{
    QFile file(path);
    // Opened read-only only to get a descriptor for fsync.
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("Cannot open %1 to flush it: %2").arg(path, file.errorString()));
    if (::fsync(file.handle()) != 0)
        return Status::failure(QStringLiteral("Cannot flush %1 to disk: %2").arg(path, systemErrorText()));
    return Status::success();
}

Status renameOver(const QString& source, const QString& target)
{
    // rename replaces an existing target in one step when both paths are on one file system; on
    // failure errno describes why.
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0)
        return Status::failure(systemErrorText());
    // Runs only after a successful rename; without it the rename may be lost after a crash even
    // though the file's data was flushed.
    syncFolderOf(target);
    return Status::success();
}

} // namespace cave
