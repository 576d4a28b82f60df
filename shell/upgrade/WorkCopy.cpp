/*
 * Manages the ".upgrade" work file beside a database file. The constructor resolves links first,
 * so the real file is copied and replaced. lock() takes an exclusive non-blocking flock on the
 * original. make() clears a leftover work file and makes a block copy, checks its size and flushes
 * it. swapIn() copies the owner and mode across, flushes again and renames the copy over the
 * original. m_made and m_swapped decide whether release() deletes the work file, and m_lockFd
 * keeps the lock until release().
 */
#include "WorkCopy.h"

#include "CheckedWrite.h"
#include "HostUtils.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cave::upgrade {

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// The file itself when `path` is a link: the link stays, its target is replaced.
QString resolved(const QString& path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    return target.isEmpty() ? path : target;
}

// Owner first: changing it may clear the set-id bits of the mode.
Status copyOwnerAndMode(const QString& from, const QString& to)
{
    struct stat original {};
    struct stat copy {};
    if (::stat(native(from).constData(), &original) != 0 || ::stat(native(to).constData(), &copy) != 0)
        return Status::failure(systemErrorText());
    if ((original.st_uid != copy.st_uid || original.st_gid != copy.st_gid) &&
        ::chown(native(to).constData(), original.st_uid, original.st_gid) != 0)
        return Status::failure(QStringLiteral("Cannot give %1 the owner of %2: %3").arg(to, from, systemErrorText()));
    // The mask keeps only the permission and set-id bits (07777) and drops the file-type bits of
    // st_mode.
    if (::chmod(native(to).constData(), original.st_mode & 07777) != 0)
        return Status::failure(QStringLiteral("Cannot give %1 the mode of %2: %3").arg(to, from, systemErrorText()));
    return Status::success();
}

} // namespace

WorkCopy::WorkCopy(const QString& original) : m_original(resolved(original)), m_path(pathFor(m_original))
{
}

WorkCopy::~WorkCopy()
{
    release();
}

void WorkCopy::release()
{
    // After swapIn() the copy has been renamed away, so nothing is deleted. After a failed make()
    // the partial copy is deleted.
    if (m_made && !m_swapped)
        QFile::remove(m_path);
    m_made = false;
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;
}

QString WorkCopy::pathFor(const QString& original)
{
    return original + QStringLiteral(".upgrade");
}

bool WorkCopy::lock()
{
    // Calling lock() again while the lock is held succeeds without opening a second descriptor.
    if (m_lockFd >= 0)
        return true;
    m_lockFd = ::open(native(m_original).constData(), O_RDONLY | O_CLOEXEC);
    // LOCK_NB makes a held lock fail at once instead of blocking. Any failure goes through
    // release(), which closes a descriptor that opened but could not be locked.
    if (m_lockFd >= 0 && ::flock(m_lockFd, LOCK_EX | LOCK_NB) == 0)
        return true;
    release();
    return false;
}

void WorkCopy::removeLeftover()
{
    // Only while holding the lock and before make(), so this object never deletes its own copy or
    // a file another locked run is using.
    if (m_lockFd >= 0 && !m_made)
        QFile::remove(m_path);
}

Status WorkCopy::make()
{
    const QFileInfo leftover(m_path);
    // isSymLink catches a dangling link, for which exists() is false.
    if ((leftover.exists() || leftover.isSymLink()) && !QFile::remove(m_path))
        return Status::failure(QStringLiteral("Cannot remove %1, left by an earlier upgrade").arg(m_path));
    // Set before copying, so release() also deletes a copy that fails part way.
    m_made = true;
    if (const Status copied = CopyFileBlocks(m_original, m_path); !copied)
        return copied;
    // A short copy that reported no error is caught by the size check.
    if (QFileInfo(m_path).size() != QFileInfo(m_original).size())
        return Status::failure(QStringLiteral("The copy %1 is incomplete").arg(m_path));
    return syncFileToDisk(m_path);
}

Status WorkCopy::swapIn()
{
    if (const Status kept = copyOwnerAndMode(m_original, m_path); !kept)
        return kept;
    if (const Status synced = syncFileToDisk(m_path); !synced)
        return synced;
    if (const Status renamed = renameOver(m_path, m_original); !renamed)
        return Status::failure(QStringLiteral("Cannot rename %1 to %2: %3").arg(m_path, m_original, renamed.error()));
    m_swapped = true;
    return Status::success();
}

} // namespace cave::upgrade
