/*
 * Writes a file whole or not at all. Bytes are staged in a QSaveFile opened unbuffered, behind a
 * 64 KiB buffer of its own whose every write is checked. A writer opens a CheckedSaveFile and
 * writes through write() or, when streaming, through CheckedDevice, which forwards to write(). It
 * then calls commit(), which drains the buffer, flushes and fsyncs, and only then lets QSaveFile
 * rename the temporary file before the folder is synced. The first failure is kept, later writes
 * are refused, and failure() cancels the QSaveFile so the target stays as it was. For files a
 * library writes itself, temporaryPathBeside and replaceWithWritten use syncFileToDisk and
 * renameOver.
 */
#include "CheckedWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace cave {

namespace {

// Syncing the folder makes a rename inside it durable; a folder that cannot be opened is skipped
// without an error.
void syncFolderOf(const QString& file)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Writes below this size are gathered in m_buffer; a write of this size or more goes straight to
// the file.
constexpr qsizetype kBufferSize = 64 * 1024;

} // namespace

// The device a streaming writer is given: every write goes through the
// checked write of its file, and a refused one reports the file's reason.
class CheckedDevice : public QIODevice {
  public:
    // Holds a reference only, so the CheckedSaveFile that owns this device through m_device must
    // outlive every write made to it.
    explicit CheckedDevice(CheckedSaveFile& file) : m_file(file) {}

  protected:
    // The device is write-only; any read fails.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_file.write(data, size))
            return size;
        // A refused write reports the file's first failure as the device's error, so a streaming
        // writer reads the system's reason.
        setErrorString(m_file.error());
        return -1;
    }

  private:
    CheckedSaveFile& m_file;
};

QString systemErrorText()
{
    // Reads errno, so it must be called right after the failing system call, before anything else
    // can change errno.
    return QString::fromLocal8Bit(std::strerror(errno));
}

Status syncFileToDisk(const QString& path)
{
    QFile file(path);
    // fsync needs a descriptor, and a read-only one is enough to flush the file's data and
    // metadata.
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("Cannot open %1 to flush it: %2").arg(path, file.errorString()));
    if (::fsync(file.handle()) != 0)
        return Status::failure(QStringLiteral("Cannot flush %1 to disk: %2").arg(path, systemErrorText()));
    return Status::success();
}

Status renameOver(const QString& source, const QString& target)
{
    // std::rename replaces an existing target in one step only within one file system, which is
    // why temporary names are made beside the target.
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0)
        return Status::failure(systemErrorText());
    syncFolderOf(target);
    return Status::success();
}

// ---- CheckedSaveFile ------------------------------------------------------------------

CheckedSaveFile::CheckedSaveFile(const QString& path)
    : m_path(path), m_file(path), m_device(std::make_unique<CheckedDevice>(*this))
{
}

// An uncommitted QSaveFile removes its temporary file when it goes.
CheckedSaveFile::~CheckedSaveFile() = default;

Status CheckedSaveFile::open(std::optional<QFileDevice::Permissions> permissions)
{
    // An empty path is refused before QSaveFile is touched; failure() then finds m_open false and
    // has nothing to cancel.
    if (m_path.isEmpty())
        return failure(QStringLiteral("no file name"));
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(m_file.errorString());
    // m_open is set before the permissions are applied, so a failure there goes through failure(),
    // which cancels and removes the temporary file.
    m_open = true;
    m_device->open(QIODevice::WriteOnly);
    if (permissions && !m_file.setPermissions(*permissions))
        return failure(m_file.errorString());
    return Status::success();
}

bool CheckedSaveFile::write(const QByteArray& bytes)
{
    return write(bytes.constData(), bytes.size());
}

bool CheckedSaveFile::write(const char* data, qint64 size)
{
    // A stop request is turned into a kept failure, so this write and every later one return false
    // and commit() refuses.
    if (m_stop && *m_stop)
        fail(kStoppedText);
    if (!m_open || !m_error.isEmpty())
        return false;
    // When the new bytes would overflow the buffer, the buffered bytes are written first, which
    // keeps the bytes in order. For example, 60 KiB buffered plus 10 KiB drains the 60 KiB and
    // buffers the 10 KiB.
    if (m_buffer.size() + size > kBufferSize && !drain())
        return false;
    // A write of 64 KiB or more bypasses the buffer, which drain() has just emptied whenever it
    // held anything.
    if (size >= kBufferSize)
        return writeThrough(data, size);
    m_buffer.append(data, size);
    return true;
}

bool CheckedSaveFile::drain()
{
    // The buffer is cleared even when the write fails; the failure is kept in m_error, and later
    // writes are refused anyway.
    const bool written = writeThrough(m_buffer.constData(), m_buffer.size());
    m_buffer.clear();
    return written;
}

bool CheckedSaveFile::writeThrough(const char* data, qint64 size)
{
    // A disk with room for part of the bytes takes them without an error; the
    // rest, written again, is refused with the system's reason.
    for (qint64 done = 0; done < size;) {
        const qint64 written = m_file.write(data + done, size - done);
        // A return of 0 is treated like -1, since the loop would otherwise never end.
        if (written <= 0) {
            fail(m_file.error() != QFileDevice::NoError ? m_file.errorString()
                                                        : QStringLiteral("the file takes no more bytes"));
            return false;
        }
        done += written;
    }
    return true;
}

void CheckedSaveFile::fail(const QString& reason)
{
    // Only the first reason is kept; an empty reason becomes "Error", so m_error being non-empty
    // always means a failure.
    if (m_error.isEmpty())
        m_error = reason.isEmpty() ? QStringLiteral("Error") : reason;
}

Status CheckedSaveFile::failure(const QString& reason)
{
    fail(reason);
    // The temporary file is cancelled and committed only while open, so calling this twice does no
    // harm; the second call returns the same kept error.
    m_buffer.clear();
    m_device->close();
    if (m_open) {
        m_file.cancelWriting();
        // A cancelled commit only removes the temporary file.
        static_cast<void>(m_file.commit());
        m_open = false;
    }
    return Status::failure(m_error);
}

Status CheckedSaveFile::commit()
{
    // A file that was never opened, or that failure() has already closed, reports its kept reason.
    if (!m_open)
        return Status::failure(m_error.isEmpty() ? QStringLiteral("not open") : m_error);
    // The buffered tail is written here: a full disk shows now, not after the rename.
    if (!m_error.isEmpty() || !drain())
        return failure(m_error);
    // Checks for an error left on the QSaveFile by earlier writes before flushing.
    if (m_file.error() != QFileDevice::NoError || !m_file.flush())
        return failure(m_file.errorString());
    // Syncs the temporary file before QSaveFile renames it, so the target is never replaced by
    // bytes that are not on the disk yet.
    if (::fsync(m_file.handle()) != 0)
        return failure(systemErrorText());
    // Cleared before QSaveFile::commit, so a later commit() returns "not open" instead of trying
    // again.
    m_open = false;
    m_device->close();
    if (!m_file.commit())
        return Status::failure(m_file.errorString());
    syncFolderOf(m_path);
    return Status::success();
}

Status writeFileWhole(const QString& path, const QByteArray& bytes, std::optional<QFileDevice::Permissions> permissions)
{
    CheckedSaveFile file(path);
    if (const Status opened = file.open(permissions); !opened)
        return opened;
    // The result is not checked here: a failed write is kept and returned by commit().
    file.write(bytes);
    return file.commit();
}

Status copyFileWhole(const QString& source, const QString& target, std::optional<QFileDevice::Permissions> permissions)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Status::failure(in.errorString());
    CheckedSaveFile out(target);
    if (const Status opened = out.open(permissions); !opened)
        return opened;
    while (!in.atEnd()) {
        // Reads in blocks of 64 KiB; an empty block with an error becomes a kept failure, and the
        // write that follows is then refused.
        const QByteArray block = in.read(1 << 16);
        if (block.isEmpty() && in.error() != QFileDevice::NoError)
            out.fail(in.errorString());
        // Stops at the first refused write; commit() then returns that failure and removes the
        // temporary file.
        if (!out.write(block))
            break;
    }
    return out.commit();
}

QString temporaryPathBeside(const QString& target)
{
    const QFileInfo info(target);
    QString name;
    do {
        // The dot makes the name hidden, and 8 hexadecimal digits of a random 32-bit number follow
        // the target's name, as in ".cave.dat.0000abcd"; a name already taken is drawn again.
        name = info.absolutePath() + QStringLiteral("/.") + info.fileName() +
               QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    } while (QFileInfo::exists(name));
    return name;
}

Status replaceWithWritten(const QString& written, const QString& target, qint64 minimumSize)
{
    // Every failure below removes the library's file, so nothing is left beside the target.
    const auto fail = [&](const QString& reason) {
        QFile::remove(written);
        return Status::failure(reason);
    };
    const QFileInfo info(written);
    if (!info.isFile())
        return fail(QStringLiteral("nothing was written"));
    // With the default of 1, an empty file is refused and the old target stays.
    if (info.size() < minimumSize)
        return fail(QStringLiteral("only %1 bytes were written").arg(info.size()));
    if (const Status synced = syncFileToDisk(written); !synced)
        return fail(synced.error());
    if (const Status moved = renameOver(written, target); !moved)
        return fail(moved.error());
    return Status::success();
}

} // namespace cave
