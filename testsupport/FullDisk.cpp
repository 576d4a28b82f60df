/*
 * Mounts a small tmpfs on a folder so tests meet real ENOSPC and read-only failures. The
 * constructor mounts it or keeps the reason it could not; fill() takes the space with one file,
 * release() deletes that file, makeReadOnly() remounts it, and the destructor detaches the mount.
 */
#include "FullDisk.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace cave::test {

namespace {

const char* const kFiller = "filler";

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// Writes `chunk`-byte blocks until the file system refuses one.
void writeUntilFull(int fd, size_t chunk)
{
    const QByteArray block(int(chunk), 'f');
    // The loop ends at the first write that takes nothing or fails, which is ENOSPC once the file
    // system is full.
    while (::write(fd, block.constData(), chunk) > 0) {
    }
}

} // namespace

FullDisk::FullDisk(const QString& folder, int kilobytes)
    : m_folder(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'))
{
    QDir().mkpath(m_folder);
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
    if (::mount("cave-full", native(m_folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0)
        m_reason = QStringLiteral("cannot mount a small file system here (%1)")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
    else
        m_mounted = true;
}

FullDisk::~FullDisk()
{
    // MNT_DETACH lets the unmount go through even while a file on it is still open.
    if (m_mounted)
        ::umount2(native(m_folder).constData(), MNT_DETACH);
}

void FullDisk::fill(int leaveKilobytes)
{
    const int fd = ::open(native(m_folder + QLatin1String(kFiller)).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return;
    // Whole blocks go first, then single bytes take the partial space the big writes left.
    writeUntilFull(fd, 4096);
    writeUntilFull(fd, 1);
    if (leaveKilobytes > 0) {
        const off_t size = ::lseek(fd, 0, SEEK_END);
        // Gives back the last leaveKilobytes of the file, e.g. 8 frees 8192 bytes; more than the
        // file holds truncates it to empty.
        static_cast<void>(::ftruncate(fd, std::max<off_t>(0, size - off_t(leaveKilobytes) * 1024)));
    }
    ::fsync(fd);
    ::close(fd);
}

bool FullDisk::makeReadOnly()
{
    return m_mounted && ::mount("cave-full", native(m_folder).constData(), "tmpfs",
                                MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
}

void FullDisk::release()
{
    QFile::remove(m_folder + QLatin1String(kFiller));
}

} // namespace cave::test
