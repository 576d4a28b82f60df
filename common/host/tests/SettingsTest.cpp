/*
 * Google Tests for the settings module. They cover the defaults of a missing or unreadable file,
 * the rules applied when stored values are read, setters that rewrite the file at once, the file's
 * permissions, and how refused writes on a full disk are reported. Form positions are kept apart
 * in the user's registry store. Every test shares the one settings file path, so each one first
 * sets that file's contents through `useSettings`.
 */
#include "Settings.h"
#include "FullDisk.h"
#include "RegistryStore.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

using namespace cave::settings;

namespace {
// A null array leaves no file at all, while an empty but non-null array writes an empty file. The
// ASSERT inside this void helper only returns from the helper, not from the calling test.
void useSettings(const QByteArray& text)
{
    QFile::remove(settingsFilePath());
    if (!text.isNull()) {
        ASSERT_TRUE(cave::test::writeFile(settingsFilePath(), text));
    }
}
} // namespace

TEST(Settings, DefaultsOfAnEmptyOrMissingFile)
{
    // Three cases must give the same defaults: no file, an empty file, and a file of binary bytes.
    // The explicit length of 10 keeps the embedded zero bytes in the array.
    for (const QByteArray& content : {QByteArray(), QByteArray(""), QByteArray("\x00\x01\x02garbage", 10)}) {
        useSettings(content);
        EXPECT_EQ(GetFormTransparency(), 255);
        EXPECT_EQ(GetCheckForUpdateEvery(), 10);
        // LastUpdate has no fixed default: it falls back to today's date serial.
        EXPECT_EQ(GetLastUpdate(), todayDateSerial());
        EXPECT_EQ(GetLanguage(), QStringLiteral("FR"));
        EXPECT_EQ(GetLastBackup(), 39500);
        EXPECT_TRUE(GetDisplayStatsAtStartup());
        EXPECT_TRUE(GetAutoBackup());
        EXPECT_TRUE(GetOneBackupPerDay());
        EXPECT_TRUE(GetFirstStart());
        EXPECT_FALSE(GetAutoSendWineFormToWeb());
        EXPECT_TRUE(GetDisplayDrinkWinePictogram());
        EXPECT_FALSE(GetHide0StockWine());
        EXPECT_EQ(GetGridDisplayLabelHeight(), 40);
        EXPECT_EQ(GetDisplayWineColorInGrid(), 2);
        EXPECT_TRUE(GetShowAllData());
        EXPECT_TRUE(GetAutomaticStars());
        EXPECT_EQ(GetPictureNoteRepresentation(), 4);
        EXPECT_EQ(GetNotationMaxPicture(), 5);
        EXPECT_EQ(GetSkinName(), QStringLiteral("MySkin_LondonLiquidSky"));
        // Both folder paths are returned with a trailing '/', whatever their default value.
        EXPECT_TRUE(GetSaveFolder().endsWith(QLatin1Char('/')));
        EXPECT_TRUE(GetLabelsPicturePath().endsWith(QLatin1Char('/')));
        EXPECT_EQ(GetDatabaseUser(), QStringLiteral("GQBTCRQABBMX"));
    }
}

TEST(Settings, StoredValuesAndTheirReadRules)
{
    // Each key is chosen to exercise one read rule: an empty Language, a zero LastUpdate, a
    // non-numeric height, and a SaveFolder with no trailing slash.
    useSettings("[GlobalSettings]\r\nLanguage=\r\nLastUpdate=0\r\nLabelsPicturePath=\r\nSaveFolder=/srv/backups\r\n"
                "[Grids]\r\nGridDisplayLabelHeight=tall\r\nHide0StockWine=1\r\n");
    // A stored empty string is returned as it is, not replaced by the default "FR".
    EXPECT_EQ(GetLanguage(), QString());
    // A stored 0 is treated like a missing value and becomes today's serial.
    EXPECT_EQ(GetLastUpdate(), todayDateSerial());
    // A value that is not a number reads as -1, not as the default 40.
    EXPECT_EQ(GetGridDisplayLabelHeight(), -1);
    EXPECT_TRUE(GetHide0StockWine());
    // "/srv/backups" is returned with '/' appended.
    EXPECT_EQ(GetSaveFolder(), QStringLiteral("/srv/backups/"));
    // An empty LabelsPicturePath is replaced with a non-empty path.
    EXPECT_FALSE(GetLabelsPicturePath().isEmpty());
}

TEST(Settings, SettersWriteAtOnceAndKeepOtherLines)
{
    useSettings("; kept\r\n[GlobalSettings]\r\nCustom=C:\\a, b;c\r\n");
    SetLanguage(QStringLiteral("EN"));
    SetHide0StockWine(true);
    SetLastBackup(45000);
    EXPECT_EQ(GetLanguage(), QStringLiteral("EN"));
    EXPECT_TRUE(GetHide0StockWine());
    EXPECT_EQ(GetLastBackup(), 45000);
    const QByteArray text = cave::test::readFile(settingsFilePath());
    // The file must still begin with the original comment line, the section header and the value
    // holding a backslash, a comma and a semicolon, all byte for byte; the new keys come after
    // them.
    EXPECT_TRUE(text.startsWith("; kept\r\n[GlobalSettings]\r\nCustom=C:\\a, b;c\r\n"));
}

TEST(Settings, UnwritableFileLeavesReadsWorking)
{
    useSettings(QByteArray());
    QFile::remove(settingsFilePath());
    // Creating a folder at the file's path makes every write to it fail.
    QDir().mkpath(settingsFilePath()); // a folder where the file should be
    // A refused write returns false rather than throwing, and reads afterwards still give the
    // defaults.
    EXPECT_FALSE(IniWriteBool(QStringLiteral("Grids"), QStringLiteral("X"), true));
    EXPECT_EQ(GetFormTransparency(), 255);
    // The folder is removed so that later tests can create the file again.
    QDir(settingsFilePath()).removeRecursively();
}

TEST(Settings, FormPositions)
{
    FormPosition p{1, 2, 3, 4};
    // An unknown form returns false and leaves every field of `p` untouched.
    EXPECT_FALSE(LoadFormPosition(QStringLiteral("F_Never"), p));
    EXPECT_EQ(p.left, 1);
    EXPECT_EQ(p.width, 4);

    SaveFormPosition(QStringLiteral("F_Main"), {10, 20, 300, 400});
    FormPosition q;
    ASSERT_TRUE(LoadFormPosition(QStringLiteral("F_Main"), q));
    EXPECT_EQ(q.left, 10);
    EXPECT_EQ(q.top, 20);
    // The braces fill FormPosition in the order left, top, height, width, so 300 is the height and
    // 400 the width.
    EXPECT_EQ(q.height, 300);
    EXPECT_EQ(q.width, 400);
}

TEST(Settings, PartlyStoredPositionChangesOnlyThoseValues)
{
    // The store holds only Left and Top for this form.
    ASSERT_TRUE(cave::test::writeFile(QDir::homePath() + QStringLiteral("/../config/Mirelon/Corkhaven 2.conf"),
                                      "[Software\\Mirelon\\Corkhaven 2\\Forms\\F_Half]\nLeft=5\nTop=6\n"));
    FormPosition p{1, 2, 3, 4};
    ASSERT_TRUE(LoadFormPosition(QStringLiteral("F_Half"), p));
    EXPECT_EQ(p.left, 5);
    EXPECT_EQ(p.top, 6);
    EXPECT_EQ(p.height, 3);
    EXPECT_EQ(p.width, 4);
}

// The settings may hold the upload password: only their owner may read them.
TEST(Settings, FileIsTheOwnersOnlyWhenWrittenAndTightenedWhenFound)
{
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    useSettings(QByteArray());
    SetLanguage(QStringLiteral("EN"));
    // The mask compares only the read and write bits of owner, group and others.
    EXPECT_EQ(QFile::permissions(settingsFilePath()) & (ownerOnly | others), ownerOnly) << "created by a write";

    useSettings("[GlobalSettings]\r\nLanguage=FR\r\n");
    // Group and others are given read access, so the file must be narrowed when it is found.
    ASSERT_TRUE(QFile::setPermissions(settingsFilePath(), ownerOnly | QFile::ReadGroup | QFile::ReadOther));
    tightenSettingsFile();
    EXPECT_EQ(QFile::permissions(settingsFilePath()) & (ownerOnly | others), ownerOnly) << "found readable, tightened";
    EXPECT_EQ(GetLanguage(), QStringLiteral("FR"));

    // A file loosened again is narrowed once more when a setter rewrites it.
    ASSERT_TRUE(QFile::setPermissions(settingsFilePath(), ownerOnly | QFile::ReadOther));
    SetHide0StockWine(true);
    EXPECT_EQ(QFile::permissions(settingsFilePath()) & (ownerOnly | others), ownerOnly) << "rewritten, tightened";
}

// A full disk: the setters keep the old file, and the handler hears of it once
// per run of refusals, with the file and the system's reason.
TEST(Settings, WritesOnAFullDiskKeepTheOldFileAndAreReportedOnce)
{
    useSettings("[GlobalSettings]\r\nLanguage=FR\r\n");
    const QByteArray old = cave::test::readFile(settingsFilePath());
    cave::test::FullDisk disk(QFileInfo(settingsFilePath()).absolutePath());
    // FullDisk needs a mount of its own; without one the test is skipped.
    if (!disk.mounted())
        GTEST_SKIP() << disk.skipReason().toStdString();
    // The old contents are written again, this time onto the mounted filesystem.
    ASSERT_TRUE(cave::test::writeFile(settingsFilePath(), old));
    QStringList told;
    const WriteFailureHandler previous =
        setWriteFailureHandler([&](const QString& path, const QString& reason) { told << path + u'|' + reason; });
    disk.fill();

    SetLanguage(QStringLiteral("EN"));
    SetLastBackup(45000);
    // Form positions go to the registry store, which is not on the full disk, so no report comes
    // from this call.
    SaveFormPosition(QStringLiteral("F_Main"), {1, 2, 3, 4}); // another file, elsewhere: written
    EXPECT_EQ(cave::test::readFile(settingsFilePath()), old);
    EXPECT_EQ(GetLanguage(), QStringLiteral("FR"));
    // Two refused setters in a row give a single report.
    ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
    EXPECT_TRUE(told[0].startsWith(settingsFilePath() + u'|')) << told[0].toStdString();
    // The reason comes from the system and is expected to mention space.
    EXPECT_TRUE(told[0].contains(QStringLiteral("space"), Qt::CaseInsensitive)) << told[0].toStdString();

    // Room again: the write goes through; a later refusal is told again.
    disk.release();
    // A successful write ends the run of refusals, so the next refusal is reported again, which
    // makes two reports.
    SetLanguage(QStringLiteral("EN"));
    EXPECT_EQ(GetLanguage(), QStringLiteral("EN"));
    disk.fill();
    SetLanguage(QStringLiteral("DE"));
    EXPECT_EQ(told.size(), 2);

    // The window positions, in the store of the user's registry values.
    const QString store = cave::win::RegistryStore::filePath(cave::win::RegistryRoot::CurrentUser);
    cave::test::FullDisk config(QFileInfo(store).absolutePath());
    // Here the mount is required: the test fails rather than skipping.
    ASSERT_TRUE(config.mounted());
    ASSERT_TRUE(cave::test::writeFile(store, "[Software\\Mirelon\\Corkhaven 2\\Forms\\F_Main]\nLeft=7\n"));
    const QByteArray positions = cave::test::readFile(store);
    config.fill();
    SaveFormPosition(QStringLiteral("F_Main"), {1, 2, 3, 4});
    // The store keeps its old bytes, and the refusal is reported under the store's own path.
    EXPECT_EQ(cave::test::readFile(store), positions);
    ASSERT_EQ(told.size(), 3);
    EXPECT_TRUE(told[2].startsWith(store + u'|')) << told[2].toStdString();
    // The earlier handler is put back so later tests hear of failures as before.
    setWriteFailureHandler(previous);
}
