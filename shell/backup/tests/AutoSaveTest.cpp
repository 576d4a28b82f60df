/*
 * Tests the close-time backup, from its pure policy up to a full run against a sandbox database.
 * The policy tests call shouldAutoSave and backupArchiveName directly. The fixture tests point
 * SaveFolder at a fresh folder, call AutoSaveDatabase, and then check the save folder's listing,
 * LastBackup, the messages written to the box file and the database connection. An archive is read
 * back with libzip and reopened as a database to prove that it holds the schema. A global event
 * filter watches the wait window, and a small full disk, when one can be mounted, covers failed
 * writes.
 */
#include "AutoSave.h"
#include "DatabaseSandbox.h"

#include "DM_Objet.h"
#include "DbTestKit.h"
#include "FullDisk.h"
#include "Globals.h"
#include "Settings.h"
#include "TF_Wait.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QRegularExpression>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

using namespace cave::backup;
namespace settings = cave::settings;

TEST(BackupPolicy, OncePerDayOrOnEveryClose)
{
    // Any day serial will do here, since every case is set relative to it.
    const int today = 46000;
    struct Case {
        bool oneBackupPerDay, autoBackup;
        int lastBackup;
        bool expected;
        const char* what;
    };
    // With OneBackupPerDay on, only "is the last backup today" matters: yesterday saves even with
    // AutoBackup off, and a future date is not today, so it saves too. With it off, AutoBackup
    // alone decides, even when a backup was already made today.
    const Case cases[] = {
        {true, true, today, false, "already saved today"},
        {true, false, today - 1, true, "saved yesterday, AutoBackup not consulted"},
        {true, true, today + 3, true, "a date in the future is not today"},
        {false, false, today - 1, false, "both off: never"},
        {false, true, today, true, "on every close"},
    };
    // The case's label is printed on failure, so a broken row can be identified.
    for (const Case& c : cases)
        EXPECT_EQ(shouldAutoSave(c.oneBackupPerDay, c.autoBackup, c.lastBackup, today), c.expected) << c.what;
}

TEST(BackupPolicy, ArchiveName)
{
    // Fields are zero-padded and joined by dashes as day-month-year-hour-minute-second, so
    // 22:38:05 becomes 22-38-05, and the result is appended to the folder exactly as given.
    EXPECT_EQ(backupArchiveName(QStringLiteral("/save/"), QDateTime(QDate(2026, 12, 7), QTime(22, 38, 5))),
              QStringLiteral("/save/corkhaven_07-12-2026-22-38-05.zip"));
}

namespace {

// The single entry of an archive extracted to `target`.
bool extractSingleEntry(const QString& archive, const QString& target)
{
    // Succeeds only for an archive with exactly one entry, which is read whole into memory and
    // written to `target`.
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
    if (!za)
        return false;
    zip_stat_t st;
    bool ok = zip_get_num_entries(za, 0) == 1 && zip_stat_index(za, 0, 0, &st) == 0;
    // When the entry check fails, the buffer stays empty and `st` is never read.
    QByteArray data(ok ? qsizetype(st.size) : 0, '\0');
    if (zip_file_t* f = ok ? zip_fopen_index(za, 0, 0) : nullptr) {
        // A short read counts as failure, because the full uncompressed size from the stat must
        // come back.
        ok = zip_fread(f, data.data(), st.size) == zip_int64_t(st.size);
        zip_fclose(f);
    }
    // The archive was opened read-only, so it is discarded rather than closed with a write.
    zip_discard(za);
    return ok && cave::test::writeFile(target, data);
}

// The sandbox provides m_folder and the data module m_dm. Each test gets its own save/ subfolder
// and starts from a settings file that holds only that SaveFolder.
class AutoSaveTest : public cave::test::DatabaseSandbox {
  protected:
    void SetUp() override
    {
        DatabaseSandbox::SetUp();
        m_saveFolder = m_folder + QStringLiteral("save/");
        QDir().mkpath(m_saveFolder);
        // Deleting the settings file puts every other setting back to its default, which
        // SettingsDecide relies on.
        QFile::remove(settings::settingsFilePath());
        ASSERT_TRUE(
            settings::IniWriteString(QStringLiteral("GlobalSettings"), QStringLiteral("SaveFolder"), m_saveFolder));
    }
    void TearDown() override
    {
        DatabaseSandbox::TearDown();
        // The settings file is removed again, so the next test cannot inherit the LastBackup or
        // flags set here.
        QFile::remove(settings::settingsFilePath());
    }
    // Hidden files are listed too, so no leftover can escape the count.
    QStringList archives() const { return QDir(m_saveFolder).entryList(QDir::Files | QDir::Hidden); }
    // The program's English texts, so that the boxes show their arguments.
    static void useEnglish()
    {
        cave::globals().applicationFolder = cave::test::appFolder();
        cave::globals().languageFile = QStringLiteral("English.ISL");
    }
    // The tests match a message key followed by a tab, e.g. "DatabaseSaved\t", and look for the
    // message's arguments in the text that follows.
    QByteArray boxes() const { return cave::test::readFile(boxFile()); }

    QString m_saveFolder;
};

} // namespace

TEST_F(AutoSaveTest, SettingsDecide)
{
    EXPECT_TRUE(ShouldAutoSave()); // defaults: once a day, last backup in 2008
    // With today stored as the last backup, the default once-a-day rule refuses.
    settings::SetLastBackup(settings::todayDateSerial());
    EXPECT_FALSE(ShouldAutoSave());
    // Once a day is turned off, so AutoBackup, still at its default of on, asks for a backup on
    // every close.
    settings::IniWriteBool(QStringLiteral("GlobalSettings"), QStringLiteral("OneBackupPerDay"), false);
    EXPECT_TRUE(ShouldAutoSave());
    // With both flags off, no backup is made.
    settings::IniWriteBool(QStringLiteral("GlobalSettings"), QStringLiteral("AutoBackup"), false);
    EXPECT_FALSE(ShouldAutoSave());
}

TEST_F(AutoSaveTest, ArchivesTheDatabaseAndReconnects)
{
    // Yesterday as the last backup lets the once-a-day rule run the save. The database is
    // connected first, so the test can check that the connection is restored afterwards.
    settings::SetLastBackup(settings::todayDateSerial() - 1);
    ASSERT_TRUE(m_dm->ConnectDatabase());
    ASSERT_TRUE(ShouldAutoSave());
    useEnglish();

    EXPECT_TRUE(AutoSaveDatabase());

    const QStringList files = archives();
    ASSERT_EQ(files.size(), 1) << files.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^corkhaven_\\d\\d-\\d\\d-\\d{4}-\\d\\d-\\d\\d-\\d\\d\\.zip$"))
                    .match(files.first())
                    .hasMatch());
    // LastBackup moves to today only after a successful archive, so the next close that day skips
    // the backup.
    EXPECT_EQ(settings::GetLastBackup(), settings::todayDateSerial());
    EXPECT_FALSE(ShouldAutoSave());
    EXPECT_TRUE(boxes().contains("DatabaseSaved\t")) << boxes().constData();
    // The saved message carries the archive's full path, made of the save folder and the file
    // name.
    EXPECT_TRUE(boxes().contains((m_saveFolder + files.first()).toUtf8())) << "the message says where the archive is";
    EXPECT_TRUE(m_dm->connected());

    // The archived file is a database that opens and holds the schema.
    const QString restored = m_folder + QStringLiteral("restored/cave.dat");
    ASSERT_TRUE(extractSingleEntry(m_saveFolder + files.first(), restored));
    cave::dbtest::Connection c(restored);
    ASSERT_TRUE(c.isOpen()) << c.lastError().toStdString();
    // A valid count shows that the VINS table exists in the restored copy.
    EXPECT_TRUE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VINS")).isValid());
}

namespace {

// Records the wait windows shown and the furthest position of their bar.
class WaitWindowWatcher : public QObject {
  public:
    // Filtering on the application object lets it see the events of every object, including the
    // wait window created inside AutoSaveDatabase.
    WaitWindowWatcher() { qApp->installEventFilter(this); }
    ~WaitWindowWatcher() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<cave::ui::TF_Wait*>(watched))
            ++shown;
        auto* bar = qobject_cast<QProgressBar*>(watched);
        // Only bars parented to a TF_Wait are sampled, at each paint, so `furthest` is the highest
        // value the user actually saw.
        if (event->type() == QEvent::Paint && bar && qobject_cast<cave::ui::TF_Wait*>(bar->parent())) {
            furthest = std::max(furthest, bar->value());
            maximum = bar->maximum();
        }
        // Returning false lets every event go on to its receiver unchanged.
        return false;
    }
    int shown = 0;
    int furthest = 0;
    int maximum = 0;
};

} // namespace

TEST_F(AutoSaveTest, ShowsTheWaitWindowAndRemovesStalePartialArchives)
{
    // Named like a partial archive of this program: the prefix, then .zip.part- and eight hex
    // digits.
    const QString stale = QStringLiteral("corkhaven_01-01-2020-10-00-00.zip.part-0a1b2c3d");
    ASSERT_TRUE(cave::test::writeFile(m_saveFolder + stale, "half an archive"));
    settings::SetLastBackup(settings::todayDateSerial() - 1);
    WaitWindowWatcher watcher;

    EXPECT_TRUE(AutoSaveDatabase());

    EXPECT_EQ(watcher.shown, 1);
    EXPECT_GT(watcher.furthest, 0);
    // The bar was painted at its maximum, so the progress reached the end.
    EXPECT_EQ(watcher.furthest, watcher.maximum);
    const QStringList files = archives();
    ASSERT_EQ(files.size(), 1) << files.join(QLatin1Char(' ')).toStdString();
    // One file in all, and not the stale one: the partial archive was removed and only the new
    // archive remains.
    EXPECT_FALSE(files.contains(stale));
}

TEST_F(AutoSaveTest, MissingSaveFolderIsCreated)
{
    // The whole save folder is deleted, so the save itself must create it before writing.
    QDir(m_saveFolder).removeRecursively();
    settings::SetLastBackup(settings::todayDateSerial() - 1);
    EXPECT_TRUE(AutoSaveDatabase());
    EXPECT_EQ(archives().size(), 1);
}

TEST_F(AutoSaveTest, FailureChangesNothingAndTheCloseGoesOn)
{
    const int before = settings::todayDateSerial() - 5;
    settings::SetLastBackup(before);
    // A database file name that does not exist makes the archive fail before any output is kept.
    cave::globals().databaseFileName = QStringLiteral("missing.dat");

    EXPECT_FALSE(AutoSaveDatabase());

    EXPECT_TRUE(archives().isEmpty());
    // LastBackup is left unchanged, so the next close tries the backup again.
    EXPECT_EQ(settings::GetLastBackup(), before);
    EXPECT_FALSE(boxes().contains("DatabaseSaved"));
    // The failure message is the first one in the box file, and no success message follows it.
    EXPECT_TRUE(boxes().startsWith("BackupFailed\t")) << boxes().constData();
}

// The close-time backup on a full disk, and on one with a few KB free (which
// takes the first part of the archive): the archives already there stay
// whole, nothing half-written is left, LastBackup is unchanged, and the user
// is told where the archive should have gone and the system's reason.
TEST_F(AutoSaveTest, FullDiskKeepsTheOlderArchivesAndTellsTheUser)
{
    cave::test::FullDisk disk(m_folder + QStringLiteral("disk"), 1024);
    // The test is skipped, not failed, on systems where the small disk cannot be mounted.
    if (!disk.mounted())
        GTEST_SKIP() << disk.skipReason().toStdString();
    ASSERT_TRUE(settings::IniWriteString(QStringLiteral("GlobalSettings"), QStringLiteral("SaveFolder"), disk.path()));
    const QString older = disk.path() + QStringLiteral("corkhaven_01-01-2024-10-00-00.zip");
    ASSERT_TRUE(cave::test::writeFile(older, "an older archive"));
    const int before = settings::todayDateSerial() - 5;
    settings::SetLastBackup(before);
    useEnglish();
    const QString noSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));
    // 0 KB free fails on the first write; 8 KB lets the first part of the archive be written
    // before the disk fills.
    for (const int freeKilobytes : {0, 8}) {
        SCOPED_TRACE(freeKilobytes);
        // Each pass starts connected, so the connection check that follows covers this pass's
        // failure.
        ASSERT_TRUE(m_dm->ConnectDatabase());
        // The filler is let go and then refilled to leave exactly this pass's free space.
        disk.release();
        disk.fill(freeKilobytes);
        // The box file of the previous pass is removed, so its messages cannot satisfy this pass's
        // checks.
        QFile::remove(boxFile());

        EXPECT_FALSE(AutoSaveDatabase());

        // Only the older archive and the filler remain: no new archive and no partial file.
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("corkhaven_01-01-2024-10-00-00.zip"), QStringLiteral("filler")}));
        EXPECT_EQ(cave::test::readFile(older), QByteArray("an older archive"));
        EXPECT_EQ(settings::GetLastBackup(), before);
        EXPECT_TRUE(m_dm->connected()) << "the close goes on with the database as it was";
        const QString shown = QString::fromUtf8(boxes());
        EXPECT_TRUE(shown.startsWith(QStringLiteral("BackupFailed\t"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(disk.path() + QStringLiteral("corkhaven_"))) << shown.toStdString();
        // The system's text for a full disk, taken from strerror in the local encoding, must
        // appear in the message.
        EXPECT_TRUE(shown.contains(noSpace)) << shown.toStdString();
    }
}
