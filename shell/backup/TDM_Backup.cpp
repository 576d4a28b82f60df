/*
 * Writes the database file into a zip archive without ever leaving a half-written archive under
 * the final name. ZipDatabase writes to a random ".part-" name beside the target and reopens it
 * with consistency checks to confirm one entry of the source's size. Only then does it move the
 * part over the target with replaceWithWritten. A failed write or check deletes the part, and
 * every failure leaves its reason in m_error. writeArchive chooses the deflate source or libzip's
 * file source and marks the entry's method, level and Unix mode.
 */
#include "TDM_Backup.h"

#include "CheckedWrite.h"
#include "DeflateFileSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <zip.h>

#include <sys/stat.h>

#include <chrono>

namespace cave::backup {

namespace {

// The stream is deflated at level 9 by the source; this only marks the entry.
constexpr zip_uint32_t kDeclaredLevel = 9;

QString zipErrorText(zip_error_t* error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

QString zipErrorText(zip_t* za)
{
    return zipErrorText(zip_get_error(za));
}

// Shared by temporaryNameFor and the removal pattern, so parts look like <name>.zip.part-0a1b2c3d
// and match prefix*.zip.part-*.
const QString kPartSuffix = QStringLiteral(".part-");

// A name beside the archive that no file has yet.
QString temporaryNameFor(const QString& archiveFile)
{
    QString name;
    do {
        // The random value is padded to 8 hex digits with leading zeros; the loop draws again
        // while a file of that name exists.
        name = archiveFile + kPartSuffix +
               QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    } while (QFileInfo::exists(name));
    return name;
}

// The entry's Unix mode: the database file's own permissions, never
// writable by group or others (unzip restores the stored mode as it is).
zip_uint32_t entryAttributes(const QString& sourceFile)
{
    struct stat st {};
    const mode_t own = ::stat(QFile::encodeName(sourceFile).constData(), &st) == 0 ? st.st_mode : S_IRUSR | S_IWUSR;
    // Example: a source with mode 0664 is stored as 0644, and one that cannot be stat-ed as 0600.
    const mode_t mode = S_IFREG | (own & (S_IRWXU | S_IRWXG | S_IRWXO) & ~(S_IWGRP | S_IWOTH));
    // Zip external attributes hold the Unix mode in their upper 16 bits.
    return zip_uint32_t(mode) << 16;
}

void reportProgress(zip_t*, double done, void* state)
{
    // state is the address of m_progress, which outlives zip_close, the only place libzip calls
    // this.
    const auto* handler = static_cast<const std::function<void(double)>*>(state);
    (*handler)(done);
}

} // namespace

bool TDM_Backup::fail(const QString& error)
{
    m_error = error;
    return false;
}

bool TDM_Backup::ZipDatabase(const QString& sourceFile, const QString& archiveFile)
{
    // Cleared first, so errorString reports only this call's failure.
    m_error.clear();
    const QFileInfo source(sourceFile);
    if (!source.exists())
        return fail(QStringLiteral("The database file %1 does not exist.").arg(sourceFile));

    const QString part = temporaryNameFor(archiveFile);
    // Short-circuit: the check runs only on a part that was written, and either failure removes
    // the part.
    if (!writeArchive(sourceFile, part) || !checkArchive(part, source.size())) {
        QFile::remove(part);
        return false;
    }
    if (const Status moved = replaceWithWritten(part, archiveFile); !moved)
        return fail(QStringLiteral("Cannot move the archive to %1: %2").arg(archiveFile, moved.error()));
    return true;
}

void TDM_Backup::RemoveStalePartialArchives(const QString& folder)
{
    const QDir dir(folder);
    const QString pattern = kArchivePrefix + QStringLiteral("*.zip") + kPartSuffix + QLatin1Char('*');
    // Hidden is included so hidden leftovers are matched and removed too.
    for (const QString& name : dir.entryList({pattern}, QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(name));
}

bool TDM_Backup::writeArchive(const QString& sourceFile, const QString& target)
{
    int code = 0;
    // ZIP_EXCL makes the open fail if another file took the name after temporaryNameFor checked
    // it.
    zip_t* za = zip_open(QFile::encodeName(target).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!za) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString why = zipErrorText(&error);
        zip_error_fini(&error);
        return fail(QStringLiteral("Cannot create %1: %2").arg(target, why));
    }

    // The start of 0 and length of -1 make libzip's file source read the whole file.
    zip_source_t* src = m_compressor == Compressor::Own
                            ? deflateFileSource(za, sourceFile)
                            : zip_source_file(za, QFile::encodeName(sourceFile).constData(), 0, -1);
    const QByteArray entryName = QFileInfo(sourceFile).fileName().toUtf8();
    const zip_int64_t index = src ? zip_file_add(za, entryName.constData(), src, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
        const QString why = zipErrorText(za);
        // When zip_file_add fails, the source still belongs to the caller, so it is freed here
        // before the unwritten archive is discarded.
        if (src)
            zip_source_free(src);
        zip_discard(za);
        return fail(QStringLiteral("Cannot add %1 to the archive: %2").arg(sourceFile, why));
    }
    // For the deflate source, the level only labels the entry, since its stream arrives already
    // compressed.
    if (zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, kDeclaredLevel) != 0 ||
        zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, entryAttributes(sourceFile)) !=
            0) {
        const QString why = zipErrorText(za);
        zip_discard(za);
        return fail(QStringLiteral("Cannot set the entry's compression and mode: %1").arg(why));
    }
    if (m_progress)
        zip_register_progress_callback_with_state(za, 0.01, reportProgress, nullptr, &m_progress);
    // The data is read and compressed here; any read or write error shows now.
    if (zip_close(za) != 0) {
        const QString why = zipErrorText(za);
        // After a failed zip_close, the handle is still open and must be discarded.
        zip_discard(za);
        return fail(QStringLiteral("Cannot write the archive %1: %2").arg(target, why));
    }
    return true;
}

bool TDM_Backup::checkArchive(const QString& target, qint64 expectedSize)
{
    int code = 0;
    // ZIP_CHECKCONS makes libzip check the archive's directory while opening it.
    zip_t* za = zip_open(QFile::encodeName(target).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za)
        return fail(QStringLiteral("The archive %1 is not readable after writing.").arg(target));
    zip_stat_t st;
    zip_stat_init(&st);
    const bool ok = zip_get_num_entries(za, 0) == 1 && zip_stat_index(za, 0, 0, &st) == 0 &&
                    (st.valid & ZIP_STAT_SIZE) && zip_uint64_t(expectedSize) == st.size;
    zip_discard(za);
    // Returns true on success; otherwise fail records the message and yields false.
    return ok || fail(QStringLiteral("The archive %1 does not hold the whole database file.").arg(target));
}

qint64 MilliTicks()
{
    using namespace std::chrono;
    // Milliseconds of a monotonic clock: only differences between two calls mean anything.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace cave::backup
