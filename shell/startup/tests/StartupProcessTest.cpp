// The real program started as a process in a sandboxed home.
#include "DbTestKit.h"
#include "FullDisk.h"
#include "InitApp.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <memory>

#include <locale.h>

namespace {

struct Sandbox {
    QString root = cave::test::makeTempFolder(QStringLiteral("home"));
    QString dataFolder() const { return root + QStringLiteral("data/Corkhaven/"); }
    QString messages() const { return root + QStringLiteral("messages.txt"); }

    QProcessEnvironment environment() const { return cave::test::programEnvironment(root); }

    void settings(const QByteArray& text) const
    {
        ASSERT_TRUE(cave::test::writeFile(dataFolder() + QStringLiteral("settings.ini"), text));
    }

    // Settings that back the database up on every close into <root>saves/.
    void settingsBackingUpOnClose(const QByteArray& language, bool firstStart) const
    {
        settings("[GlobalSettings]\r\nLanguage=" + language + "\r\nFirstStart=" + (firstStart ? "1" : "0") +
                 "\r\nDisplayStatsAtStartup=0\r\nOneBackupPerDay=0\r\nAutoBackup=1\r\nSaveFolder=" + root.toUtf8() +
                 "saves\r\n");
        QDir().mkpath(root + QStringLiteral("saves"));
    }
    int archives() const
    {
        return int(QDir(root + QStringLiteral("saves")).entryList({QStringLiteral("corkhaven_*.zip")}).size());
    }

    void installSampleCellar() const
    {
        ASSERT_TRUE(cave::test::copyFile(cave::test::appFolder() + QStringLiteral("cave.dat"),
                                         dataFolder() + QStringLiteral("cave.dat")));
        ASSERT_TRUE(cave::test::copyFile(cave::test::appFolder() + QStringLiteral("DBREF.DAT"),
                                         dataFolder() + QStringLiteral("DBREF.DAT")));
    }

    void start(QProcess& process, const QString& programFolder = cave::test::appFolder()) const
    {
        QDir().mkpath(root + QStringLiteral("run"));
        QFile::setPermissions(root + QStringLiteral("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        process.setProcessEnvironment(environment());
        process.start(programFolder + QStringLiteral("cave"), {});
        ASSERT_TRUE(process.waitForStarted());
    }

    // Runs the program to its end; its exit code.
    int run() const
    {
        QProcess process;
        start(process);
        EXPECT_TRUE(process.waitForFinished(30000));
        return process.exitCode();
    }

    QStringList messageLines() const
    {
        return QString::fromUtf8(cave::test::readFile(messages())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

// Waits until the program has created its main window (it then writes settings back).
bool waitUntilRunning(QProcess& process, int ms)
{
    for (int waited = 0; waited < ms; waited += 100) {
        if (process.state() != QProcess::Running)
            return false;
        QThread::msleep(100);
    }
    return process.state() == QProcess::Running;
}

} // namespace

// A program folder started by itself (a desktop entry, a copied folder) with
// no cellar anywhere: the default data folder is prepared from the program
// folder's starter cellar, model and first-start settings, as ./run does.
TEST(Startup, NoCellarAnywherePreparesTheDataFolderFromTheProgramFolder)
{
    struct Case {
        const char* name;
        QByteArray settings; // already in the data folder; null: no folder at all
    };
    const Case cases[] = {
        {"no data folder", QByteArray()},
        {"a data folder with settings only", "[GlobalSettings]\r\nLanguage=EN\r\nFirstStart=0\r\n"
                                             "DisplayStatsAtStartup=0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        if (!c.settings.isNull())
            box.settings(c.settings);
        QProcess process;
        box.start(process);
        EXPECT_TRUE(waitUntilRunning(process, 4000)) << process.readAllStandardError().toStdString();
        process.kill();
        process.waitForFinished();
        // The program has used the cellar since (its pages changed): only its presence is compared.
        for (const char* name : {"cave.dat", "DBREF.DAT"})
            EXPECT_GE(QFileInfo(box.dataFolder() + QLatin1String(name)).size(),
                      QFileInfo(cave::test::appFolder() + QLatin1String(name)).size())
                << name;
        const QString settings = box.dataFolder() + QStringLiteral("settings.ini");
        EXPECT_EQ(QFile::permissions(settings) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions())
            << "the settings are the owner's only";
        if (!c.settings.isNull()) {
            EXPECT_TRUE(cave::test::readFile(settings).contains("FirstStart=0")) << "the user's settings are kept";
        }
        for (const QString& line : box.messageLines())
            EXPECT_FALSE(line.startsWith(QStringLiteral("DatabaseFileNotFound")) ||
                         line.startsWith(QStringLiteral("DataFolderNotPrepared")))
                << line.toStdString();
    }
}

TEST(Startup, DataFolderThatCannotBePreparedIsNamed)
{
    Sandbox box;
    // A file where the data home should be: no folder can be made in it.
    ASSERT_TRUE(cave::test::writeFile(box.root + QStringLiteral("data"), "not a folder"));
    EXPECT_EQ(box.run(), 1);
    const QStringList lines = box.messageLines();
    ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("DataFolderNotPrepared\t"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(box.dataFolder())) << lines[0].toStdString();
}

// Writes `byte` over the pages of a copy of the starter cellar (8 KB pages;
// their headers kept so that the damage is in what they hold).
QByteArray damagedStarterCellar(const QList<int>& pages)
{
    QByteArray bytes = cave::test::readFile(cave::test::appFolder() + QStringLiteral("cave.dat"));
    for (const int page : pages) {
        if (qsizetype(page + 1) * 8192 <= bytes.size())
            bytes.replace(qsizetype(page) * 8192 + 64, 8192 - 128, QByteArray(8192 - 128, '\x5a'));
    }
    return bytes;
}

QList<int> pageRange(int first, int last, int step)
{
    QList<int> pages;
    for (int page = first; page <= last; page += step)
        pages << page;
    return pages;
}

// A damaged cellar stops the start with one box, in the user's language, that
// names the damage and the newest backup of the save folder (by the date of
// its name); no engine box follows and no main window opens on it.
TEST(Startup, DamagedCellarIsNamedWithItsNewestBackupInOneBox)
{
    const struct {
        const char* name;
        QByteArray cellar;
        QByteArray language;
        bool backups;
    } cases[] = {
        {"not a database", QByteArray(4096, '\x5a'), "EN", true},
        {"engine's own tables damaged (the open fails)", damagedStarterCellar(pageRange(150, 470, 2)), "FR", true},
        {"rows damaged (the open succeeds)", damagedStarterCellar({200, 201, 202}), "FR", true},
        {"rows damaged, no backup", damagedStarterCellar({200, 201, 202}), "EN", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        box.settingsBackingUpOnClose(c.language, false);
        ASSERT_TRUE(cave::test::writeFile(box.dataFolder() + QStringLiteral("cave.dat"), c.cellar));
        ASSERT_TRUE(cave::test::copyFile(cave::test::appFolder() + QStringLiteral("DBREF.DAT"),
                                         box.dataFolder() + QStringLiteral("DBREF.DAT")));
        const QString saves = box.root + QStringLiteral("saves/");
        const QString newest = saves + QStringLiteral("corkhaven_02-01-2027-09-00-00.zip");
        if (c.backups) {
            // The older archive was touched last: the name's date decides.
            ASSERT_TRUE(cave::test::writeFile(newest, "zip"));
            ASSERT_TRUE(cave::test::writeFile(saves + QStringLiteral("corkhaven_31-12-2026-23-00-00.zip"), "zip"));
        }
        QProcess process;
        box.start(process);
        const bool running = !process.waitForFinished(6000) && process.state() == QProcess::Running;
        const int exitCode = process.exitCode();
        process.kill();
        process.waitForFinished();
        EXPECT_FALSE(running) << "the main window does not open on a damaged cellar";
        EXPECT_EQ(exitCode, 1);
        const QStringList lines = box.messageLines();
        ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('|')).toStdString();
        const QString& line = lines[0];
        EXPECT_TRUE(line.startsWith(c.backups ? QStringLiteral("DatabaseDamaged\t")
                                              : QStringLiteral("DatabaseDamagedNoBackup\t")))
            << line.toStdString();
        EXPECT_TRUE(line.contains(box.dataFolder() + QStringLiteral("cave.dat"))) << line.toStdString();
        EXPECT_TRUE(line.contains(c.backups ? newest : saves)) << line.toStdString();
        EXPECT_TRUE(line.contains(c.language == "FR" ? QStringLiteral("endommagée") : QStringLiteral("damaged")))
            << line.toStdString();
        EXPECT_EQ(box.archives(), c.backups ? 2 : 0) << "no backup of the damaged file";
    }
}

TEST(Startup, MissingLanguageFileWarnsAndGoesOnAndAMissingLanguageKeyBecomesFrench)
{
    Sandbox box;
    box.installSampleCellar();
    box.settings("[GlobalSettings]\r\nLanguageFile=Gone.ISL\r\nFirstStart=0\r\nDisplayStatsAtStartup=0\r\n");
    QProcess process;
    box.start(process);
    EXPECT_TRUE(waitUntilRunning(process, 4000));
    process.kill();
    process.waitForFinished();
    const QStringList lines = box.messageLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Language filename not found:"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Gone.ISL")));
    // "FR" whatever the system language (English here), written back for the next start.
    EXPECT_TRUE(cave::test::readFile(box.dataFolder() + QStringLiteral("settings.ini")).contains("Language=FR"));
}

// The settings a first start begins with leave the language to the system (English here).
TEST(Startup, FirstStartSettingsTakeTheSystemLanguage)
{
    Sandbox box;
    box.installSampleCellar();
    ASSERT_TRUE(cave::test::copyFile(cave::test::appFolder() + QStringLiteral("settings.ini"),
                                     box.dataFolder() + QStringLiteral("settings.ini")));
    EXPECT_TRUE(cave::test::readFile(box.dataFolder() + QStringLiteral("settings.ini")).contains("Language=\r\n"));
    QProcess process;
    box.start(process);
    EXPECT_TRUE(waitUntilRunning(process, 4000));
    process.kill();
    process.waitForFinished();
    EXPECT_TRUE(cave::test::readFile(box.dataFolder() + QStringLiteral("settings.ini")).contains("Language=EN"));
}

TEST(Startup, SampleCellarStartsCleanAndASecondStartEndsSilently)
{
    Sandbox box;
    box.installSampleCellar();
    box.settings("[GlobalSettings]\r\nLanguage=\r\nFirstStart=0\r\nDisplayStatsAtStartup=0\r\n");
    QProcess first;
    box.start(first);
    ASSERT_TRUE(waitUntilRunning(first, 4000)) << first.readAllStandardError().toStdString();

    QProcess second;
    box.start(second);
    EXPECT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished();
    EXPECT_TRUE(box.messageLines().isEmpty()) << box.messageLines().join(QLatin1Char('|')).toStdString();
    // An empty language key takes the system language (English here) and is written back.
    EXPECT_TRUE(cave::test::readFile(box.dataFolder() + QStringLiteral("settings.ini")).contains("Language=EN"));

    // The killed process left its lock behind: the next start is not blocked.
    QProcess third;
    box.start(third);
    EXPECT_TRUE(waitUntilRunning(third, 3000));
    third.kill();
    third.waitForFinished();
}

TEST(Startup, TerminationSignalClosesTheWindowTheNormalWay)
{
    Sandbox box;
    box.installSampleCellar();
    box.settingsBackingUpOnClose("EN", false);
    QProcess process;
    box.start(process);
    ASSERT_TRUE(waitUntilRunning(process, 3000));
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    // The close sequence ran: its backup archive is there.
    EXPECT_EQ(box.archives(), 1);
}

// A lock that cannot be written (a full runtime folder) could not keep a
// second instance out: the start stops with the reason, not silently.
TEST(Startup, LockThatCannotBeWrittenIsAStartUpErrorWithItsReason)
{
    Sandbox box;
    box.installSampleCellar();
    box.settings("[GlobalSettings]\r\nLanguage=EN\r\nFirstStart=0\r\nDisplayStatsAtStartup=0\r\n");
    cave::test::FullDisk runtime(box.root + QStringLiteral("run"));
    if (!runtime.mounted())
        GTEST_SKIP() << runtime.skipReason().toStdString();
    runtime.fill();
    QProcess process;
    box.start(process);
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(process.exitCode(), 0);
    const QStringList lines = box.messageLines();
    ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines[0].contains(box.root + QStringLiteral("run/Corkhaven2.lock"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("space"), Qt::CaseInsensitive)) << lines[0].toStdString();
    EXPECT_TRUE(QString::fromLocal8Bit(process.readAllStandardError()).contains(QStringLiteral("Corkhaven2.lock")));
}

// SIGTERM (a logout, a shutdown) while a plug-in's modal window is open: the
// window is cancelled, the close sequence runs (the database is disconnected
// and backed up) and the program ends with 0; the database is whole.
TEST(Startup, TerminationSignalWithAModalWindowOpenEndsTheProgramCleanly)
{
    Sandbox box;
    box.installSampleCellar();
    // A French first start opens the welcome window, modal, once it has
    // written FirstStart=0.
    box.settingsBackingUpOnClose("FR", true);
    const QString database = box.dataFolder() + QStringLiteral("cave.dat");
    const int wines = [&] {
        cave::dbtest::Connection c(database);
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM VINS")).toInt();
    }();
    QProcess process;
    box.start(process);
    bool opening = false;
    for (int waited = 0; waited < 20000 && !opening && process.state() == QProcess::Running; waited += 100) {
        QThread::msleep(100);
        opening = cave::test::readFile(box.dataFolder() + QStringLiteral("settings.ini")).contains("FirstStart=0");
    }
    ASSERT_TRUE(opening) << process.readAllStandardError().toStdString();
    QThread::msleep(1500); // the welcome window is up
    ASSERT_EQ(process.state(), QProcess::Running) << "the modal window keeps the program running";

    process.terminate();
    ASSERT_TRUE(process.waitForFinished(20000)) << "SIGTERM was ignored while the modal window was open";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(box.archives(), 1) << "the close sequence ran";
    cave::dbtest::Connection c(database);
    ASSERT_TRUE(c.isOpen()) << c.lastError().toStdString();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VINS")).toInt(), wines);
}

TEST(Startup, UpdateDueRule)
{
    using cave::shell::isUpdateDue;
    EXPECT_FALSE(isUpdateDue(0, 100, 500));
    EXPECT_FALSE(isUpdateDue(10, 500, 500));
    EXPECT_TRUE(isUpdateDue(10, 490, 500));
    EXPECT_FALSE(isUpdateDue(10, 491, 500));
}

namespace {

// The lock a start finds in its runtime folder.
enum class LockLeft { None, Empty, Garbage, DeadOwner, LiveOwner, OtherComputer, OtherComputerLiveOwner };
// The runtime folder the lock lives in.
enum class Runtime { Normal, ReadOnly, Full };

QByteArray lockNaming(qint64 pid)
{
    return QByteArray::number(pid) + "\ncave\n" + QSysInfo::machineHostName().toUtf8() + "\n";
}

// A lock naming another computer with its machine and boot ids, or an
// earlier name of this machine in this boot (renamed while the program ran).
const QByteArray kOtherComputer = "cellar-pc-2";
QByteArray lockOfOtherComputer(qint64 pid, bool thisBoot)
{
    return QByteArray::number(pid) + "\ncave\n" + kOtherComputer + "\n" +
           (thisBoot ? QSysInfo::machineUniqueId() + "\n" + QSysInfo::bootUniqueId()
                     : QByteArray("0123456789abcdef0123456789abcdef\n01234567-89ab-cdef-0123-456789abcdef")) +
           "\n";
}

// The system's text of an error number as a process with that locale gives it
// (the C library's messages may not be installed for it).
QString systemReason(int error, const char* localeName)
{
    locale_t locale = newlocale(LC_ALL_MASK, localeName, locale_t(nullptr));
    if (!locale)
        locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const QString text = QString::fromLocal8Bit(strerror_l(error, locale));
    freelocale(locale);
    return text;
}

// The PID of a process that has ended.
qint64 deadPid()
{
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    gone.waitForFinished();
    return gone.processId() > 0 ? gone.processId() : 4194303;
}

} // namespace

// Every start ends in a window, in a silent end beside the running instance,
// or in one box that names the lock file and says why. A lock cut short (a
// power cut while it was written), left by a process that ended, or naming
// another computer (a crash, then the machine renamed) never keeps the
// program out for good.
TEST(Startup, LockLeftBehindNeverEndsTheStartSilently)
{
    const QString lockName = QStringLiteral("run/Corkhaven2.lock");
    for (const Runtime runtime : {Runtime::Normal, Runtime::ReadOnly, Runtime::Full}) {
        for (const LockLeft left : {LockLeft::None, LockLeft::Empty, LockLeft::Garbage, LockLeft::DeadOwner,
                                    LockLeft::LiveOwner, LockLeft::OtherComputer, LockLeft::OtherComputerLiveOwner}) {
            SCOPED_TRACE(testing::Message() << "runtime " << int(runtime) << ", lock " << int(left));
            Sandbox box;
            box.installSampleCellar();
            box.settings("[GlobalSettings]\r\nLanguage=EN\r\nFirstStart=0\r\nDisplayStatsAtStartup=0\r\n");
            std::unique_ptr<cave::test::FullDisk> disk;
            if (runtime != Runtime::Normal) {
                disk = std::make_unique<cave::test::FullDisk>(box.root + QStringLiteral("run"));
                if (!disk->mounted())
                    GTEST_SKIP() << disk->skipReason().toStdString();
            }
            // A running instance of its own sandbox: the lock names it.
            Sandbox elsewhere;
            QProcess first;
            const bool liveOwner = left == LockLeft::LiveOwner || left == LockLeft::OtherComputerLiveOwner;
            if (liveOwner) {
                elsewhere.installSampleCellar();
                elsewhere.settings("[GlobalSettings]\r\nLanguage=EN\r\nFirstStart=0\r\nDisplayStatsAtStartup=0\r\n");
                elsewhere.start(first);
                ASSERT_FALSE(first.waitForFinished(3000)) << first.readAllStandardError().toStdString();
            }
            const QString lock = box.root + lockName;
            const QByteArray lockText = left == LockLeft::Empty           ? QByteArray("")
                                        : left == LockLeft::Garbage       ? QByteArray("\x01\x7f\xfe not a lock")
                                        : left == LockLeft::DeadOwner     ? lockNaming(deadPid())
                                        : left == LockLeft::LiveOwner     ? lockNaming(first.processId())
                                        : left == LockLeft::OtherComputer ? lockOfOtherComputer(deadPid(), false)
                                        : left == LockLeft::OtherComputerLiveOwner
                                            ? lockOfOtherComputer(first.processId(), true)
                                            : QByteArray();
            if (!lockText.isNull()) {
                ASSERT_TRUE(cave::test::writeFile(lock, lockText));
            }
            QFile::setPermissions(box.root + QStringLiteral("run"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            if (runtime == Runtime::ReadOnly)
                ASSERT_TRUE(disk->makeReadOnly());
            else if (runtime == Runtime::Full)
                disk->fill();

            QProcess process;
            box.start(process);
            // Ended within the time (its end is seen only through the wait), or still running.
            const bool running = !process.waitForFinished(2500) && process.state() == QProcess::Running;
            const QString lockNow = QString::fromUtf8(cave::test::readFile(lock).toPercentEncoding("\n"));
            process.kill();
            process.waitForFinished();
            first.kill();
            first.waitForFinished();
            const QStringList lines = box.messageLines();
            const std::string output =
                (lockNow + QLatin1Char(' ') + QString::fromLocal8Bit(process.readAllStandardError())).toStdString();
            if (liveOwner) {
                // Only this machine writes its runtime folder: a computer name
                // there is an earlier name of this one, where the owner runs.
                EXPECT_FALSE(running) << "a second instance " << output;
                EXPECT_EQ(process.exitCode(), 0);
                EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('|')).toStdString();
            } else if (runtime == Runtime::Normal ||
                       (runtime == Runtime::Full && left != LockLeft::None && left != LockLeft::Empty && running)) {
                // On a full disk, removing a lock with content frees the room a new one needs.
                EXPECT_TRUE(running) << output;
                EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('|')).toStdString();
            } else {
                EXPECT_FALSE(running) << output;
                EXPECT_EQ(process.exitCode(), 2);
                ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('|')).toStdString();
                const bool leftBehind = runtime == Runtime::ReadOnly && left != LockLeft::None;
                const QString key = !leftBehind ? QStringLiteral("LockNotWritten\t")
                                    : left == LockLeft::OtherComputer
                                        ? QStringLiteral("LockOfOtherComputerLeftBehind\t")
                                        : QStringLiteral("LockLeftBehind\t");
                EXPECT_TRUE(lines[0].startsWith(key)) << lines[0].toStdString();
                if (left == LockLeft::OtherComputer) {
                    EXPECT_TRUE(lines[0].contains(QLatin1String(kOtherComputer))) << lines[0].toStdString();
                }
                EXPECT_TRUE(lines[0].contains(lock)) << lines[0].toStdString();
                const QString reason = systemReason(runtime == Runtime::Full ? ENOSPC : EROFS, "en_US.UTF-8");
                EXPECT_TRUE(lines[0].contains(reason)) << lines[0].toStdString();
            }
        }
    }
}

// A database folder configured in the settings or the registry is the cellar
// of every start: when it holds none (a drive that is not mounted) the start
// stops naming it, in the user's language; no cellar of the default folder
// (the first start put one there) is opened in its place, and nothing is
// prepared there.
TEST(Startup, ConfiguredCellarIsTheOneOpenedOrTheStartStopsNamingIt)
{
    const struct {
        const char* where; // "settings", "user" or "machine"
        QByteArray language;
        const char* expected; // a word of the message in that language
    } places[] = {
        {"settings", "EN", "cannot be found"},
        {"user", "FR", "introuvable"},
        {"machine", "EN", "cannot be found"},
    };
    for (const auto& place : places) {
        for (const bool defaultCellar : {false, true}) {
            for (const bool configuredPresent : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << place.where << ", default folder " << (defaultCellar ? "holding a cellar" : "empty")
                             << ", configured " << (configuredPresent ? "present" : "missing"));
                Sandbox box;
                if (defaultCellar)
                    box.installSampleCellar();
                const QString drive = box.root + QStringLiteral("media/cellar/");
                if (configuredPresent) {
                    for (const char* name : {"cave.dat", "DBREF.DAT"})
                        ASSERT_TRUE(cave::test::copyFile(cave::test::appFolder() + QLatin1String(name),
                                                         drive + QLatin1String(name)));
                }
                QByteArray settings = "[GlobalSettings]\r\nLanguage=" + place.language +
                                      "\r\nFirstStart=0\r\nDisplayStatsAtStartup=0\r\n";
                if (qstrcmp(place.where, "settings") == 0) {
                    settings += "DatabasePath=" + drive.toUtf8() + "\r\n";
                } else {
                    const QString store =
                        qstrcmp(place.where, "user") == 0 ? QStringLiteral("config") : QStringLiteral("etc");
                    ASSERT_TRUE(cave::test::writeFile(
                        box.root + store + QStringLiteral("/Mirelon/Corkhaven 2.conf"),
                        "[Software\\Mirelon\\Corkhaven 2]\r\nDatabasePath=" + drive.toUtf8() + "\r\n"));
                }
                box.settings(settings);
                const QString defaultDatabase = box.dataFolder() + QStringLiteral("cave.dat");
                const QByteArray defaultBefore = cave::test::readFile(defaultDatabase);
                const QByteArray configuredBefore = cave::test::readFile(drive + QStringLiteral("cave.dat"));

                QProcess process;
                box.start(process);
                const bool running = !process.waitForFinished(4000) && process.state() == QProcess::Running;
                const int exitCode = process.exitCode();
                process.kill();
                process.waitForFinished();
                const QStringList lines = box.messageLines();
                if (configuredPresent) {
                    EXPECT_TRUE(running) << process.readAllStandardError().toStdString();
                    EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('|')).toStdString();
                    EXPECT_NE(cave::test::readFile(drive + QStringLiteral("cave.dat")), configuredBefore)
                        << "the configured cellar is the one opened";
                } else {
                    EXPECT_FALSE(running);
                    EXPECT_EQ(exitCode, 1);
                    ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('|')).toStdString();
                    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("DatabaseFileNotFound\t")))
                        << lines[0].toStdString();
                    EXPECT_TRUE(lines[0].contains(drive + QStringLiteral("cave.dat"))) << lines[0].toStdString();
                    EXPECT_TRUE(lines[0].contains(QLatin1String(place.expected))) << lines[0].toStdString();
                    EXPECT_FALSE(QFileInfo::exists(drive + QStringLiteral("cave.dat")));
                }
                EXPECT_EQ(cave::test::readFile(defaultDatabase), defaultBefore)
                    << "the default folder's cellar is never opened";
                if (!defaultCellar) {
                    EXPECT_EQ(QDir(box.dataFolder()).entryList(QDir::Files | QDir::Hidden),
                              QStringList{QStringLiteral("settings.ini")})
                        << "nothing is prepared in the default folder";
                }
            }
        }
    }
}

// A first start on a full disk: one box in the system's language with the
// system's reason; nothing of the cellar is left, and the next start with the
// space back finishes the folder and opens with the starter settings.
TEST(Startup, FirstStartOnAFullDiskIsToldInTheSystemLanguageAndFinishedNextTime)
{
    const struct {
        const char* locale;
        const char* expected; // a word of the message in that language
        bool cutAtCellar;     // room for the model and the settings, not the cellar
    } cases[] = {
        {"en_US.UTF-8", "could not prepare", false},
        {"fr_FR.UTF-8", "n'a pas pu", true},
        {"C.UTF-8", "could not prepare", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        Sandbox box;
        QProcessEnvironment env = box.environment();
        env.insert(QStringLiteral("LANG"), QLatin1String(c.locale));
        env.insert(QStringLiteral("LC_ALL"), QLatin1String(c.locale));
        const auto startIn = [&](QProcess& process) {
            QDir().mkpath(box.root + QStringLiteral("run"));
            QFile::setPermissions(box.root + QStringLiteral("run"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            process.setProcessEnvironment(env);
            process.start(cave::test::appFolder() + QStringLiteral("cave"), {});
        };
        QMap<QString, QByteArray> left; // what the cut start left on the full disk
        {
            const qint64 model = QFileInfo(cave::test::appFolder() + QStringLiteral("DBREF.DAT")).size();
            cave::test::FullDisk disk(box.dataFolder(), c.cutAtCellar ? int(model / 1024) + 256 : 256);
            if (!disk.mounted())
                GTEST_SKIP() << disk.skipReason().toStdString();
            QProcess process;
            startIn(process);
            ASSERT_TRUE(process.waitForFinished(30000));
            EXPECT_EQ(process.exitCode(), 1);
            const QStringList lines = box.messageLines();
            ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(lines[0].startsWith(QStringLiteral("DataFolderNotPrepared\t"))) << lines[0].toStdString();
            EXPECT_TRUE(lines[0].contains(QLatin1String(c.expected))) << lines[0].toStdString();
            EXPECT_TRUE(lines[0].contains(systemReason(ENOSPC, c.locale))) << lines[0].toStdString();
            EXPECT_FALSE(lines[0].contains(QStringLiteral("Unknown error"))) << lines[0].toStdString();
            EXPECT_FALSE(QFileInfo::exists(box.dataFolder() + QStringLiteral("cave.dat")));
            EXPECT_EQ(QFileInfo::exists(box.dataFolder() + QStringLiteral("settings.ini")), c.cutAtCellar);
            for (const QString& name : QDir(box.dataFolder()).entryList(QDir::Files | QDir::Hidden))
                left.insert(name, cave::test::readFile(box.dataFolder() + name));
        }
        // The space is back: the next start finds what the cut one left.
        for (auto it = left.cbegin(); it != left.cend(); ++it)
            ASSERT_TRUE(cave::test::writeFile(box.dataFolder() + it.key(), it.value()));
        QFile::remove(box.messages());
        QProcess next;
        startIn(next);
        EXPECT_FALSE(next.waitForFinished(4000)) << next.exitCode() << " " << next.readAllStandardError().toStdString();
        next.kill();
        next.waitForFinished();
        EXPECT_TRUE(box.messageLines().isEmpty()) << box.messageLines().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(QFileInfo(box.dataFolder() + QStringLiteral("cave.dat")).isFile());
        // The starter settings leave the language to the system, written back.
        const QByteArray code = QByteArray(c.locale).startsWith("fr") ? "Language=FR" : "Language=EN";
        EXPECT_TRUE(cave::test::readFile(box.dataFolder() + QStringLiteral("settings.ini")).contains(code));
    }
}

namespace {

// A copy of the program folder (the program's own file copied, as it runs
// from its folder; the rest linked) in which `replaced` files get new bytes.
QString programFolderWith(const Sandbox& box, const QMap<QString, QByteArray>& replaced)
{
    const QString program = box.root + QStringLiteral("program/");
    QDir().mkpath(program);
    const QDir built(cave::test::appFolder());
    for (const QFileInfo& entry : built.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = program + entry.fileName();
        bool made = false;
        if (entry.fileName() == QLatin1String("cave"))
            made = QFile::copy(entry.absoluteFilePath(), target);
        else if (replaced.contains(entry.fileName()))
            made = cave::test::writeFile(target, replaced.value(entry.fileName()));
        else
            made = QFile::link(entry.absoluteFilePath(), target);
        EXPECT_TRUE(made) << target.toStdString();
    }
    return program;
}

} // namespace

// A damaged model database in the data folder gives way to the program
// folder's, so an older cellar is still brought up to date; when no model
// can be used, one box names each file and the start goes on.
TEST(Startup, DamagedModelDatabaseGivesWayToTheProgramFoldersOrIsNamed)
{
    const QByteArray model = cave::test::readFile(cave::test::appFolder() + QStringLiteral("DBREF.DAT"));
    const QString modelVersion = [] {
        cave::dbtest::Connection c(cave::test::appFolder() + QStringLiteral("DBREF.DAT"));
        return c.scalar(QStringLiteral("SELECT DBVERSION FROM P_PARAM")).toString().trimmed();
    }();
    for (const bool programCopyGood : {true, false}) {
        SCOPED_TRACE(programCopyGood ? "program folder's good" : "program folder's damaged too");
        Sandbox box;
        box.installSampleCellar();
        box.settings("[GlobalSettings]\r\nLanguage=EN\r\nFirstStart=0\r\nDisplayStatsAtStartup=0\r\n");
        const QString cellar = box.dataFolder() + QStringLiteral("cave.dat");
        {
            cave::dbtest::Connection c(cellar);
            ASSERT_TRUE(c.exec(QStringLiteral("UPDATE P_PARAM SET DBVERSION = '1.0'")));
        }
        const QString dataModel = box.dataFolder() + QStringLiteral("DBREF.DAT");
        ASSERT_TRUE(cave::test::writeFile(dataModel, model.left(8192)));
        QMap<QString, QByteArray> replaced;
        if (!programCopyGood)
            replaced.insert(QStringLiteral("DBREF.DAT"), QByteArray(4096, '\x5a'));
        const QString program = programFolderWith(box, replaced);
        QProcess process;
        box.start(process, program);
        EXPECT_TRUE(waitUntilRunning(process, 5000)) << "the start goes on";
        process.kill();
        process.waitForFinished();
        const QStringList lines = box.messageLines();
        cave::dbtest::Connection c(cellar);
        const QString version = c.scalar(QStringLiteral("SELECT DBVERSION FROM P_PARAM")).toString().trimmed();
        if (programCopyGood) {
            EXPECT_EQ(version, modelVersion);
            EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('|')).toStdString();
        } else {
            EXPECT_EQ(version, QStringLiteral("1.0"));
            ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(lines[0].contains(QStringLiteral("model database cannot be used"))) << lines[0].toStdString();
            EXPECT_TRUE(lines[0].contains(dataModel)) << lines[0].toStdString();
            EXPECT_TRUE(lines[0].contains(program + QStringLiteral("DBREF.DAT"))) << lines[0].toStdString();
        }
    }
}

// A language file damaged in the program folder (cut short by a full disk
// when it was installed, or overwritten) is named in one warning that says
// which; the start goes on, and every text the file cannot give shows in
// English, never as its key.
TEST(Startup, DamagedOrCutShortLanguageFileIsNamedAndItsTextsShowInEnglish)
{
    const QByteArray french = cave::test::readFile(cave::test::appFolder() + QStringLiteral("Francais.ISL"));
    const QByteArray cutShort = french.left(french.indexOf("[F_Options]"));
    const QByteArray damaged("\0\0\xff\xfe[Setu", 10);
    const struct {
        const char* name;
        const char* file;
        QByteArray bytes;
        QByteArray settings;
        const char* key;
        const char* word; // of the warning, in the language it can be read in
    } cases[] = {
        {"French cut short", "Francais.ISL", cutShort, "Language=FR\r\nLanguageFile=Francais.ISL\r\n",
         "LanguageFileCutShort", "tronqué"},
        {"French damaged", "Francais.ISL", damaged, "Language=FR\r\nLanguageFile=Francais.ISL\r\n",
         "LanguageFileDamaged", "damaged"},
        {"English damaged, passed over by the search", "English.ISL", damaged, "Language=EN\r\n",
         "Language file damaged: ", "damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        box.installSampleCellar();
        box.settingsBackingUpOnClose("FR", false);
        box.settings("[GlobalSettings]\r\nFirstStart=0\r\nDisplayStatsAtStartup=0\r\nOneBackupPerDay=0\r\n"
                     "AutoBackup=1\r\nSaveFolder=" +
                     box.root.toUtf8() + "saves\r\n" + c.settings);
        const QString program = programFolderWith(box, {{QLatin1String(c.file), c.bytes}});
        QProcess process;
        box.start(process, program);
        ASSERT_TRUE(waitUntilRunning(process, 4000)) << "the start goes on";
        // Closed the normal way: the backup's message is of the section the cut lost.
        process.terminate();
        ASSERT_TRUE(process.waitForFinished(20000));
        const QStringList lines = box.messageLines();
        ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(lines[0].startsWith(QLatin1String(c.key))) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains(program + QLatin1String(c.file))) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains(QString::fromUtf8(c.word))) << lines[0].toStdString();
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("DatabaseSaved\t"))) << lines[1].toStdString();
        if (qstrcmp(c.file, "Francais.ISL") == 0) {
            EXPECT_TRUE(lines[1].contains(QStringLiteral("backed up to"))) << "in English: " << lines[1].toStdString();
        }
    }
}
