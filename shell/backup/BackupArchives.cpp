/*
 * Finds the newest backup archive in a folder. archiveTime reads the timestamp written after
 * kArchivePrefix in the file name and falls back to the file's modification time when that does
 * not parse. newestBackupArchive lists the matching readable files and keeps the latest by that
 * time.
 */
#include "BackupArchives.h"

#include "TDM_Backup.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace cave::backup {

namespace {

QDateTime archiveTime(const QFileInfo& archive)
{
    // completeBaseName drops ".zip", and mid skips the prefix, leaving only the
    // dd-MM-yyyy-hh-mm-ss stamp to parse.
    const QString stamp = archive.completeBaseName().mid(kArchivePrefix.size());
    const QDateTime named = QDateTime::fromString(stamp, QStringLiteral("dd-MM-yyyy-hh-mm-ss"));
    return named.isValid() ? named : archive.lastModified();
}

} // namespace

QString newestBackupArchive(const QString& folder)
{
    const QFileInfoList archives =
        QDir(folder).entryInfoList({kArchivePrefix + QStringLiteral("*.zip")}, QDir::Files | QDir::Readable);
    // Points into archives, which lives until the return, so the pointer stays valid.
    const QFileInfo* newest = nullptr;
    QDateTime newestTime;
    for (const QFileInfo& archive : archives) {
        const QDateTime time = archiveTime(archive);
        // The strict comparison keeps the first of several equal times, in entryInfoList's order.
        if (!newest || time > newestTime) {
            newest = &archive;
            newestTime = time;
        }
    }
    return newest ? newest->absoluteFilePath() : QString();
}

} // namespace cave::backup
