// Writing a file whole or not at all. The new content goes into a temporary
// file beside the target; every write is checked, the data is flushed and
// synced, and only then is the temporary file renamed over the target. Any
// failure removes the temporary file and leaves the old file as it was.
//
// QSaveFile alone is not enough: with Qt 6.4 its commit() renames the
// temporary file over the target even when the buffered write failed at the
// final flush (a full disk), which replaces a good file by an empty one.
#pragma once

#include "Result.h"

#include <QFileDevice>
#include <QSaveFile>
#include <QString>

#include <optional>

namespace cave {

// The system's text for the last error of a system call (errno).
QString systemErrorText();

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
    QIODevice& device() { return m_file; }
    // Writes all of `bytes`; the first failure is kept and later writes refused.
    bool write(const QByteArray& bytes);
    // A failure found by the writer: nothing will be committed.
    void fail(const QString& reason);
    // Checks the writes, flushes and syncs, then replaces the target. On any
    // failure the temporary file is removed and the answer is the reason.
    Status commit();
    QString path() const { return m_path; }

  private:
    Status failure(const QString& reason);

    QString m_path;
    QSaveFile m_file;
    QString m_error;
    bool m_open = false;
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
