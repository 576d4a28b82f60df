// Writing a file whole or not at all. The new content goes into a temporary
// file beside the target; every write is checked, the data is flushed and
// synced, and only then is the temporary file renamed over the target. Any
// failure removes the temporary file and leaves the old file as it was.
//
// QSaveFile alone is not enough: with Qt 6.4 its commit() renames the
// temporary file over the target even when the buffered write failed at the
// final flush (a full disk), which replaces a good file by an empty one. And
// its own buffer reports a disk that takes part of a write as an "Unknown
// error": the file is written unbuffered here, through a buffer of our own
// whose writes are checked, so the user reads the system's reason.
#pragma once

#include "Result.h"

#include <QFileDevice>
#include <QSaveFile>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

namespace cave {

// The system's text for the last error of a system call (errno).
QString systemErrorText();

// The failure of a write stopped on purpose (the user pressed Cancel).
inline const QString kStoppedText = QStringLiteral("stopped");

// Flushes the data and the metadata of a file to the disk.
Status syncFileToDisk(const QString& path);

// Renames `source` over `target` in one step (both in one file system) and
// flushes the folder of `target`, which is what makes the rename durable.
Status renameOver(const QString& source, const QString& target);

// A file being replaced. Writers that stream (exporters, the PDF writer)
// write into device(); the others call write(). Nothing reaches the target
// before commit(), and a CheckedSaveFile left uncommitted changes nothing.
class CheckedSaveFile {
  public:
    explicit CheckedSaveFile(const QString& path);
    ~CheckedSaveFile();
    CheckedSaveFile(const CheckedSaveFile&) = delete;
    CheckedSaveFile& operator=(const CheckedSaveFile&) = delete;

    // Creates the temporary file beside the target (its folder must exist).
    // With `permissions`, the new file gets exactly those (else the old
    // file's, or the usual ones for a new file).
    Status open(std::optional<QFileDevice::Permissions> permissions = std::nullopt);
    // A device for writers that stream: its writes go through write().
    QIODevice& device() { return *m_device; }
    // Writes all of `bytes`; the first failure is kept and later writes refused.
    bool write(const QByteArray& bytes);
    bool write(const char* data, qint64 size);
    // A failure found by the writer: nothing will be committed.
    void fail(const QString& reason);
    // The first failure, empty while there is none.
    QString error() const { return m_error; }
    // Writes fail (kStoppedText) once `stop` is set: nothing is committed.
    void setStop(const std::atomic<bool>* stop) { m_stop = stop; }
    // Checks the writes, flushes and syncs, then replaces the target. On any
    // failure the temporary file is removed and the answer is the reason.
    Status commit();
    QString path() const { return m_path; }

  private:
    Status failure(const QString& reason);
    bool drain();
    bool writeThrough(const char* data, qint64 size);

    QString m_path;
    QSaveFile m_file;
    std::unique_ptr<QIODevice> m_device;
    QByteArray m_buffer;
    QString m_error;
    bool m_open = false;
    const std::atomic<bool>* m_stop = nullptr;
};

// Replaces `path` by `bytes`, whole or not at all.
Status writeFileWhole(const QString& path, const QByteArray& bytes,
                      std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// Replaces `target` by a copy of `source`, whole or not at all.
Status copyFileWhole(const QString& source, const QString& target,
                     std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// For files a library writes itself (a spreadsheet, an archive): a name
// beside `target`, in the same folder and file system, that no file has yet.
QString temporaryPathBeside(const QString& target);

// Moves a file a library has just written at `written` over `target`, once it
// is at least `minimumSize` bytes and synced to disk; on failure `written` is
// removed and the old target stays.
Status replaceWithWritten(const QString& written, const QString& target, qint64 minimumSize = 1);

} // namespace cave
