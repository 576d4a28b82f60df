/*
 * Tests the database search order, the file copy and move, version reading and the log line.
 * Registry values are written as conf files under XDG_CONFIG_HOME (user) and XDG_CONFIG_DIRS
 * (machine) by setRegistryPath. resetSearchPlaces clears those files, the settings file and the
 * default data folder before each search test, so no earlier case leaks in. The version tests read
 * the test binary and the program folder's modules and compare them with CAVE_PRODUCT_VERSION.
 */
#include "HostUtils.h"
#include "DesktopFolders.h"
#include "Globals.h"
#include "MRVersion.h"
#include "Settings.h"
#include "TestSupport.h"
#include "VersionInfo.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace cave;

namespace {
// The path of the store file below each configuration folder.
const QString kUserStore = QStringLiteral("/Mirelon/Corkhaven 2.conf");

// Returns a new temporary folder in which the database file has been written.
QString folderWithDatabase(const QString& hint)
{
    const QString dir = test::makeTempFolder(hint);
    EXPECT_TRUE(test::writeFile(dir + QStringLiteral("cave.dat"), "db"));
    return dir;
}

// Removes every configured place FindDatabasePath reads, plus the default data folder, so a search
// starts from nothing.
void resetSearchPlaces()
{
    QFile::remove(settings::settingsFilePath());
    QFile::remove(qEnvironmentVariable("XDG_CONFIG_HOME") + kUserStore);
    QFile::remove(qEnvironmentVariable("XDG_CONFIG_DIRS") + kUserStore);
    QDir(win::commonAppDataFolder() + QStringLiteral("/Corkhaven")).removeRecursively();
}

// Writes the store file under storeFolder with DatabasePath on the program key.
void setRegistryPath(const QString& storeFolder, const QString& value)
{
    ASSERT_TRUE(test::writeFile(storeFolder + kUserStore,
                                "[Software\\Mirelon\\Corkhaven 2]\nDatabasePath=" + value.toUtf8() + "\n"));
}
} // namespace

TEST(FindDatabasePath, UserRegistryWinsAndIsCopiedToSettings)
{
    resetSearchPlaces();
    const QString dir = folderWithDatabase(QStringLiteral("hkcu"));
    // Stored without trailing separator: still found.
    QString value = dir;
    // Chops the trailing slash so the registry value has none; the search still adds it before
    // looking for the file.
    value.chop(1);
    setRegistryPath(qEnvironmentVariable("XDG_CONFIG_HOME"), value);
    EXPECT_EQ(win::withTrailingSlash(FindDatabasePath()), dir);
    // A registry hit that holds the database is copied into GlobalSettings as written, without the
    // slash.
    EXPECT_EQ(settings::IniReadString(QStringLiteral("GlobalSettings"), QStringLiteral("DatabasePath"), QString()),
              value);
}

// A configured folder is the answer even when it has no cellar (a drive that
// is not mounted): neither a later place nor the default folder's cellar
// stands in for it, and the settings are left alone.
TEST(FindDatabasePath, ConfiguredFolderWithoutCellarIsNeverPassedOver)
{
    // Each case sets a folder without a cellar in one place and, in some cases, a folder with a
    // cellar in a later place.
    const struct {
        const char* name;
        const char* missing;         // where the configured folder without a cellar is set
        const char* laterWithCellar; // a later place that holds a cellar, or none
    } cases[] = {
        {"user registry before the machine's", "user", "machine"},
        {"user registry before the settings", "user", "settings"},
        {"machine registry before the settings", "machine", "settings"},
        {"settings before the default folder", "settings", nullptr},
        {"user registry before the default folder", "user", nullptr},
    };
    const QString dataDefault = win::commonAppDataFolder() + QStringLiteral("/Corkhaven/");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetSearchPlaces();
        // The default data folder holds a cellar in every case, so a search that passed over the
        // configured folder would return it.
        ASSERT_TRUE(test::writeFile(dataDefault + QStringLiteral("cave.dat"), "db"));
        const QString missing = test::makeTempFolder(QStringLiteral("unmounted"));
        const QString other = folderWithDatabase(QStringLiteral("other"));
        const auto configure = [](const char* where, const QString& folder) {
            if (qstrcmp(where, "user") == 0)
                setRegistryPath(qEnvironmentVariable("XDG_CONFIG_HOME"), folder);
            else if (qstrcmp(where, "machine") == 0)
                setRegistryPath(qEnvironmentVariable("XDG_CONFIG_DIRS"), folder);
            else
                settings::SetDatabasePath(folder);
        };
        if (c.laterWithCellar)
            configure(c.laterWithCellar, other);
        configure(c.missing, missing);
        // The settings are captured before the search to show that it does not write them.
        const QByteArray settingsBefore = test::readFile(settings::settingsFilePath());
        EXPECT_EQ(FindDatabasePath(), missing);
        EXPECT_EQ(test::readFile(settings::settingsFilePath()), settingsBefore);
    }
    resetSearchPlaces();
}

TEST(FindDatabasePath, MachineRegistryHitIsCopiedToSettings)
{
    resetSearchPlaces();
    const QString machine = folderWithDatabase(QStringLiteral("hklm"));
    setRegistryPath(qEnvironmentVariable("XDG_CONFIG_DIRS"), machine);
    EXPECT_EQ(FindDatabasePath(), machine);
    EXPECT_EQ(settings::IniReadString(QStringLiteral("GlobalSettings"), QStringLiteral("DatabasePath"), QString()),
              machine);
    resetSearchPlaces();
}

TEST(FindDatabasePath, SettingsThenDefaultFoldersThenNothing)
{
    resetSearchPlaces();
    // With nothing configured and no default cellar, the search gives an empty string.
    EXPECT_EQ(FindDatabasePath(), QString());

    const QString dataDefault = win::commonAppDataFolder() + QStringLiteral("/Corkhaven/");
    ASSERT_TRUE(test::writeFile(dataDefault + QStringLiteral("cave.dat"), "db"));
    EXPECT_EQ(FindDatabasePath(), dataDefault);

    const QString stored = folderWithDatabase(QStringLiteral("stored"));
    settings::SetDatabasePath(stored);
    // A folder configured in the settings wins over the default folder's cellar.
    EXPECT_EQ(FindDatabasePath(), stored);
    // Blank values configure nothing.
    settings::SetDatabasePath(QStringLiteral("  "));
    setRegistryPath(qEnvironmentVariable("XDG_CONFIG_HOME"), QStringLiteral(" "));
    // Both blank values are skipped, so the search falls through to the default folder's cellar.
    EXPECT_EQ(FindDatabasePath(), dataDefault);
    resetSearchPlaces();
}

TEST(FindDatabasePath, DocumentFoldersThenTheHomeFolderInThatOrder)
{
    resetSearchPlaces();
    const QString documents = win::withTrailingSlash(win::myDocumentsFolder());
    const QString inOrder[] = {documents + QStringLiteral("Corkhaven/"), documents,
                               QDir::homePath() + QStringLiteral("/Corkhaven/")};
    // All three folders get a cellar first; each is then removed in turn, so the next one in the
    // order becomes the answer.
    for (const QString& folder : inOrder) {
        ASSERT_TRUE(test::writeFile(folder + QStringLiteral("cave.dat"), "db"));
    }
    for (const QString& folder : inOrder) {
        EXPECT_EQ(FindDatabasePath(), folder);
        QFile::remove(folder + QStringLiteral("cave.dat"));
    }
    EXPECT_EQ(FindDatabasePath(), QString());
}

TEST(FileMoves, CopyFailsOnShortWriteAndNeverEmptiesItsSource)
{
    const QString dir = test::makeTempFolder();
    // 5000 bytes span three blocks (2048 + 2048 + 904), so the loop runs past a single block.
    ASSERT_TRUE(test::writeFile(dir + QStringLiteral("src"), QByteArray(5000, 'x')));
    EXPECT_TRUE(CopyFileBlocks(dir + QStringLiteral("src"), dir + QStringLiteral("dst")).ok());
    EXPECT_EQ(test::readFile(dir + QStringLiteral("dst")), QByteArray(5000, 'x'));
    // Writes to /dev/full fail with no space left, which checks that a write error is reported;
    // the check is skipped where the device is missing.
    if (QFileInfo::exists(QStringLiteral("/dev/full"))) {
        EXPECT_FALSE(CopyFileBlocks(dir + QStringLiteral("src"), QStringLiteral("/dev/full")).ok());
    }
    EXPECT_FALSE(CopyFileBlocks(dir + QStringLiteral("missing"), dir + QStringLiteral("dst2")).ok());
    // Onto itself, also by another spelling of the path.
    EXPECT_FALSE(CopyFileBlocks(dir + QStringLiteral("src"), dir + QStringLiteral("./src")).ok());
    // The refused self-copy leaves the source's 5000 bytes intact.
    EXPECT_EQ(test::readFile(dir + QStringLiteral("src")), QByteArray(5000, 'x'));
}

TEST(FileMoves, MoveNeverLosesEitherFile)
{
    const QString dir = test::makeTempFolder();
    const QString src = dir + QStringLiteral("a.dat"), dst = dir + QStringLiteral("b.dat");
    ASSERT_TRUE(test::writeFile(src, "new"));
    ASSERT_TRUE(test::writeFile(dst, "old"));
    // Moving a file onto itself succeeds and keeps its content.
    EXPECT_TRUE(MoveFileSafe(src, src));
    EXPECT_EQ(test::readFile(src), QByteArray("new"));

    // The move replaces the old target's content and removes the source.
    EXPECT_TRUE(MoveFileSafe(src, dst));
    EXPECT_FALSE(QFileInfo::exists(src));
    EXPECT_EQ(test::readFile(dst), QByteArray("new"));

    // A target folder that cannot take the file: source and target stay as they were.
    ASSERT_TRUE(test::writeFile(src, "again"));
    EXPECT_FALSE(MoveFileSafe(src, dir + QStringLiteral("no/such/folder/c.dat")));
    EXPECT_EQ(test::readFile(src), QByteArray("again"));
    // A missing source fails without touching the existing target.
    EXPECT_FALSE(MoveFileSafe(dir + QStringLiteral("missing"), dst));
    EXPECT_EQ(test::readFile(dst), QByteArray("new"));
}

TEST(Version, ReadsOwnBlockAndClearsEverythingForAnotherFile)
{
    TMRVersion version(QCoreApplication::applicationFilePath());
    EXPECT_EQ(version.ProductVersion, QStringLiteral(CAVE_PRODUCT_VERSION));
    EXPECT_EQ(version.CompanyName, QStringLiteral("Mirelon"));
    EXPECT_EQ(version.Comments, QString());
    EXPECT_EQ(version.CountryCode, QStringLiteral("040904B0"));
    EXPECT_FALSE(version.FileSize.isEmpty());
    // The date format gives ten characters.
    EXPECT_EQ(version.FileDate.size(), 10);
    EXPECT_EQ(GetProductVersion(), QStringLiteral(CAVE_PRODUCT_VERSION));

    // A file that does not exist clears every field read earlier.
    version.SetFileName(test::makeTempFolder() + QStringLiteral("missing.so"));
    EXPECT_TRUE(version.ProductVersion.isEmpty());
    EXPECT_TRUE(version.FileSize.isEmpty());
    EXPECT_TRUE(version.FileDate.isEmpty());
}

namespace {

// Bytes this process has read through system calls so far.
qint64 bytesReadSoFar()
{
    // rchar counts the bytes passed through read calls, taken from the kernel's per-process I/O
    // file; the result is -1 when the file cannot be read.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

} // namespace

// The program and its plug-ins each carry the block, and reading it costs a
// few kilobytes of the file, not the file (the program is tens of MB).
TEST(Version, EachModuleOfTheProgramFolderGivesItsBlockFromAFewKilobytes)
{
    const QString app = test::appFolder();
    // The program and three plug-ins, one of them in the Reports subfolder.
    for (const QString& module : {QStringLiteral("cave"), QStringLiteral("winesheet.so"), QStringLiteral("recap.so"),
                                  QStringLiteral("Reports/rep_cellarlog.so")}) {
        SCOPED_TRACE(module.toStdString());
        const QString path = app + module;
        ASSERT_TRUE(QFileInfo(path).isFile());
        // The bytes read are measured around the constructor alone.
        const qint64 before = bytesReadSoFar();
        const TMRVersion version(path);
        const qint64 read = bytesReadSoFar() - before;
        ASSERT_GE(before, 0);
        EXPECT_EQ(version.ProductVersion, QStringLiteral(CAVE_PRODUCT_VERSION));
        // Reading a whole module of tens of MB would exceed 64 KiB; the file size is printed on
        // failure.
        EXPECT_LT(read, 64 * 1024) << QFileInfo(path).size() << " bytes in the file";
    }
}

TEST(LogLine, AppendsDatedLineWithMemoryFigure)
{
    // The log goes to the data folder, so a fresh temporary folder keeps earlier runs out.
    globals().dataFolder = test::makeTempFolder();
    WriteLogLine(QStringLiteral("first"));
    // A non-ASCII text checks that the line is written as UTF-8.
    WriteLogLine(QStringLiteral("Château"));
    // The file is split on LF, so each line keeps its CR.
    const QList<QByteArray> lines = test::readFile(globals().dataFolder + QStringLiteral("cave.log")).split('\n');
    ASSERT_GE(lines.size(), 2);
    // "<short date and time> | %<free memory, one decimal> | <text>" CR LF
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\S.* \\| %\\d+\\.\\d \\| first\r$"))
                    .match(QString::fromUtf8(lines[0]))
                    .hasMatch())
        << lines[0].toStdString();
    EXPECT_TRUE(QString::fromUtf8(lines[1]).endsWith(QStringLiteral(" | Château\r")));
}
