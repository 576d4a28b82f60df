// Writes the database file into a ZIP archive (deflate level 9).
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace cave::backup {

// Every archive of this program starts with it.
inline const QString kArchivePrefix = QStringLiteral("corkhaven_");

class TDM_Backup {
  public:
    // True only when `archiveFile` holds a complete archive of `sourceFile`.
    // The archive is written beside its final name and moved over it at the
    // end, so an older archive of that name is replaced only by a complete one.
    [[nodiscard]] bool ZipDatabase(const QString& sourceFile, const QString& archiveFile);

    // Why the last ZipDatabase failed.
    QString errorString() const { return m_error; }

    // Called while the archive is written with the share done, 0 to 1.
    void setProgressHandler(std::function<void(double)> handler) { m_progress = std::move(handler); }

    // Who deflates: our stream (zlib level 9, default memory level) or libzip.
    enum class Compressor { Own, Libzip };
    void setCompressor(Compressor compressor) { m_compressor = compressor; }

    // Deletes the partial archives an interrupted backup left in `folder`.
    static void RemoveStalePartialArchives(const QString& folder);

  private:
    bool fail(const QString& error);
    bool writeArchive(const QString& sourceFile, const QString& target);
    bool checkArchive(const QString& target, qint64 expectedSize);

    QString m_error;
    std::function<void(double)> m_progress;
    Compressor m_compressor = Compressor::Own;
};

// Milliseconds of a monotonic clock.
qint64 MilliTicks();

} // namespace cave::backup
