// Writes the database file into a ZIP archive (deflate level 9).
#pragma once

#include <QString>
#include <QtGlobal>

namespace cave::backup {

class TDM_Backup {
public:
    // True only when `archiveFile` holds a complete archive of `sourceFile`.
    // The archive is written beside its final name and moved over it at the
    // end, so an older archive of that name is replaced only by a complete one.
    [[nodiscard]] bool ZipDatabase(const QString& sourceFile, const QString& archiveFile);

    // Why the last ZipDatabase failed.
    QString errorString() const { return m_error; }

private:
    bool fail(const QString& error);
    bool writeArchive(const QString& sourceFile, const QString& target);
    bool checkArchive(const QString& target, qint64 expectedSize);

    QString m_error;
};

// Milliseconds of a monotonic clock.
qint64 MilliTicks();

} // namespace cave::backup
