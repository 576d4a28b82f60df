/*
 * Tests TDM_Backup::ZipDatabase and RemoveStalePartialArchives in temporary folders. Each archive
 * is opened again with libzip's consistency check, must hold exactly one entry, and is compared
 * byte for byte with its source. Folder listings show that no temporary file stays beside the
 * archive, and that a failed backup leaves the folder as it was. Sample data comes from a seeded
 * generator, so each run sees the same bytes.
 */
#include "TDM_Backup.h"

#include "DbTestKit.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <zip.h>

#include <algorithm>
#include <optional>
#include <vector>

using cave::backup::TDM_Backup;
using cave::test::makeTempFolder;
using cave::test::readFile;
using cave::test::writeFile;

namespace {

// Half random, half repeated bytes: both deflate paths get exercised.
QByteArray sampleBytes(int size, quint32 seed)
{
    // The first half is random from the seed; the second repeats "cellar" by index mod 6, so byte
    // 6 is 'c' and byte 7 is 'e'.
    QByteArray bytes(size, '\0');
    QRandomGenerator gen(seed);
    for (int i = 0; i < size / 2; ++i)
        bytes[i] = char(gen.generate());
    for (int i = size / 2; i < size; ++i)
        bytes[i] = char("cellar"[i % 6]);
    return bytes;
}

struct Entry {
    QByteArray name;
    QByteArray data;
    // Stays -1 until it is filled from the archive's stat.
    int method = -1;
};

// The single entry of an archive, read back through libzip.
std::optional<Entry> readSingleEntry(const QString& archive)
{
    int code = 0;
    // ZIP_CHECKCONS makes the open itself fail on an archive whose directory is inconsistent.
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za)
        return std::nullopt;
    std::optional<Entry> result;
    zip_stat_t st;
    if (zip_get_num_entries(za, 0) == 1 && zip_stat_index(za, 0, 0, &st) == 0) {
        // Name, uncompressed size and compression method all come from the stat of entry 0.
        Entry e{QByteArray(st.name), QByteArray(qsizetype(st.size), '\0'), st.comp_method};
        zip_file_t* f = zip_fopen_index(za, 0, 0);
        // The entry is answered only after a full read; a short read or a failed open leaves the
        // result empty.
        if (f && zip_fread(f, e.data.data(), st.size) == zip_int64_t(st.size))
            result = e;
        if (f)
            zip_fclose(f);
    }
    zip_discard(za);
    return result;
}

QStringList filesIn(const QString& folder)
{
    // Sorted by name, so the listing can be compared directly with a literal list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

TEST(ZipDatabase, ArchiveHoldsTheDatabaseFileDeflated)
{
    const QString folder = makeTempFolder();
    // A real database built from the schema, so the test archives realistic content.
    ASSERT_TRUE(cave::test::copyFile(cave::dbtest::builtModelPath(), folder + QStringLiteral("cave.dat")));
    const QByteArray bytes = readFile(folder + QStringLiteral("cave.dat"));
    ASSERT_GT(bytes.size(), 0);
    const QString archive = folder + QStringLiteral("corkhaven_01-02-2026-10-11-12.zip");

    TDM_Backup backup;
    ASSERT_TRUE(backup.ZipDatabase(folder + QStringLiteral("cave.dat"), archive)) << backup.errorString().toStdString();

    const auto entry = readSingleEntry(archive);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, QByteArray("cave.dat"));
    EXPECT_EQ(entry->method, ZIP_CM_DEFLATE);
    EXPECT_TRUE(entry->data == bytes);
    // An archive smaller than its source shows that deflate really compressed the data.
    EXPECT_LT(QFile(archive).size(), bytes.size());
    // Only the source and the archive remain: the temporary file beside the archive is gone.
    EXPECT_EQ(filesIn(folder),
              (QStringList{QStringLiteral("cave.dat"), QStringLiteral("corkhaven_01-02-2026-10-11-12.zip")}));
}

TEST(ZipDatabase, ProgressRisesToTheEnd)
{
    const QString folder = makeTempFolder();
    const QString source = folder + QStringLiteral("cave.dat");
    // Three million bytes give the writer room to report progress more than once.
    ASSERT_TRUE(writeFile(source, sampleBytes(3000000, 4)));
    std::vector<double> seen;
    TDM_Backup backup;
    backup.setProgressHandler([&seen](double done) { seen.push_back(done); });
    ASSERT_TRUE(backup.ZipDatabase(source, folder + QStringLiteral("a.zip")));
    ASSERT_GE(seen.size(), 2u);
    // Non-decreasing values that end at exactly 1.0.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_DOUBLE_EQ(seen.back(), 1.0);
}

// Only partial archives of this program go; an interrupted backup leaves one.
TEST(ZipDatabase, StalePartialArchivesAreRemoved)
{
    const QString folder = makeTempFolder();
    // Both have the prefix, then .zip.part- and eight hex digits, whatever the date in them.
    const QStringList stale = {QStringLiteral("corkhaven_07-12-2026-22-38-15.zip.part-0a1b2c3d"),
                               QStringLiteral("corkhaven_01-01-2020-00-00-00.zip.part-ffffffff")};
    // A complete archive, a partial file without the prefix, and a prefixed file that is not a
    // partial archive all stay.
    const QStringList kept = {QStringLiteral("corkhaven_07-12-2026-22-38-15.zip"),
                              QStringLiteral("other.zip.part-12345678"), QStringLiteral("corkhaven_notes.txt")};
    for (const QString& name : stale + kept)
        ASSERT_TRUE(writeFile(folder + name, "x"));
    TDM_Backup::RemoveStalePartialArchives(folder);
    QStringList expected = kept;
    // Sorted to match the name order of filesIn.
    expected.sort();
    EXPECT_EQ(filesIn(folder), expected);
}

TEST(ZipDatabase, SameNameIsReplacedByTheNewArchive)
{
    const QString folder = makeTempFolder();
    const QString source = folder + QStringLiteral("cave.dat");
    const QString archive = folder + QStringLiteral("same.zip");
    TDM_Backup backup;
    ASSERT_TRUE(writeFile(source, sampleBytes(200000, 2)));
    ASSERT_TRUE(backup.ZipDatabase(source, archive));
    // A second content of a different size shows the archive was replaced, not patched.
    const QByteArray second = sampleBytes(100000, 3);
    ASSERT_TRUE(writeFile(source, second));
    ASSERT_TRUE(backup.ZipDatabase(source, archive));
    const auto entry = readSingleEntry(archive);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->data == second);
}

// A backup that cannot complete leaves an older archive of the same name as it was.
TEST(ZipDatabase, FailureKeepsTheOlderArchive)
{
    struct Case {
        const char* name;
        const char* source; // relative to the folder
    };
    // A missing file and a directory both fail to be read as the source.
    const Case cases[] = {
        {"source missing", "gone.dat"},
        {"source unreadable as a file", "adir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = makeTempFolder();
        QDir(folder).mkdir(QStringLiteral("adir"));
        const QString archive = folder + QStringLiteral("corkhaven.zip");
        const QByteArray old = "an older archive";
        ASSERT_TRUE(writeFile(archive, old));
        const QStringList before = filesIn(folder);

        TDM_Backup backup;
        EXPECT_FALSE(backup.ZipDatabase(folder + QLatin1String(c.source), archive));
        EXPECT_FALSE(backup.errorString().isEmpty());
        EXPECT_EQ(readFile(archive), old);
        // The listing is unchanged, so no partial archive was left behind.
        EXPECT_EQ(filesIn(folder), before);
    }
}

TEST(ZipDatabase, MissingTargetFolderFails)
{
    const QString folder = makeTempFolder();
    ASSERT_TRUE(writeFile(folder + QStringLiteral("cave.dat"), "x"));
    TDM_Backup backup;
    EXPECT_FALSE(backup.ZipDatabase(folder + QStringLiteral("cave.dat"), folder + QStringLiteral("no/such/a.zip")));
    // ZipDatabase creates no folders on the way to its target.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("no")));
}
