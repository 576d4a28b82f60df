// A wine is never half saved: a child process (this executable, one test)
// saves a wine with new varieties, medals and scores and kills itself after
// a given statement; the database then holds the old wine or the new one,
// each with its own children.
#include "WinesheetFixture.h"

#include "DM_Winesheet.h"
#include "Globals.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>

namespace cave::winesheet::test {
namespace {

// The names of the two environment variables through which the parent test hands the child its
// database folder and the statement after which it dies.
const char* kChildFolder = "CAVE_WINESHEET_CHILD_FOLDER";
const char* kChildKillAt = "CAVE_WINESHEET_CHILD_KILL_AT";

// What the wine and its children look like, in one comparable text.
std::string snapshot(const QString& path)
{
    // Joins four query results into one string: the wine's name, its varieties, its medals and its
    // scores. Varieties and scores are ordered by code, so two equal states give equal strings.
    dbtest::Connection c(path);
    return c.table(QStringLiteral("SELECT VIN_DOMAINE_CHATEAU FROM VINS WHERE VIN_IDX = 1")) +
           c.table(QStringLiteral("SELECT VCE_CODE_CEPAGE, VCE_POURCENTAGE FROM VINS_CEPAGES WHERE VCE_CODE_VIN = 1 "
                                  "ORDER BY VCE_CODE_CEPAGE")) +
           c.table(QStringLiteral("SELECT VME_CODE_MEDAILLE FROM VINS_MEDAILLES WHERE VME_CODE_VIN = 1")) +
           c.table(QStringLiteral("SELECT VNOT_CODE_NOTE, VNOT_NOTE FROM VINS_NOTES WHERE VNOT_CODE_VIN = 1 "
                                  "ORDER BY VNOT_CODE_NOTE"));
}

// Reruns this same executable, filtered to the child test; the extra flag is needed because that
// test's name starts with DISABLED_. Returns -1 when the child does not start or takes more than
// 60 s, -2 when it crashed, and otherwise its exit code, which is 0 when its tests passed.
int runChild(const QString& folder, int killAt)
{
    QProcess child;
    // The child gets the whole system environment plus the two variables, so it sees what the
    // parent sees.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildFolder), folder);
    env.insert(QString::fromLatin1(kChildKillAt), QString::number(killAt));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=*ChildSave*"), QStringLiteral("--gtest_also_run_disabled_tests")});
    if (!child.waitForStarted() || !child.waitForFinished(60000))
        return -1;
    // A child ended by a signal reports CrashExit and has no meaningful exit code, hence the
    // separate -2.
    return child.exitStatus() == QProcess::CrashExit ? -2 : child.exitCode();
}

} // namespace

// Runs only as the child of the test below.
TEST(KilledSaveChild, DISABLED_ChildSave)
{
    const QString folder = qEnvironmentVariable(kChildFolder);
    // In an ordinary run that includes disabled tests, the folder variable is missing and the
    // child skips without touching any database.
    if (folder.isEmpty())
        GTEST_SKIP();
    // The globals are pointed at the copied folder, so ConnectDatabase opens that copy.
    resetGlobals();
    globals().dataFolder = folder;
    globals().databaseUser = dbtest::databaseUser();
    globals().databasePassword = dbtest::databasePassword();
    TDM_Objet dm;
    ASSERT_TRUE(dm.ConnectDatabase());
    TDM_Winesheet sheet(dm);
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number. The parent
    // passes 0 for a whole save and 1 to 8 for a kill.
    const int killAt = qEnvironmentVariableIntValue(kChildKillAt);
    // The save calls this hook with each statement's number. SIGKILL cannot be caught, so the
    // process stops at once, with no cleanup and no commit.
    sheet.saveStepHook = [killAt](int step) {
        if (step == killAt)
            std::raise(SIGKILL);
    };
    sheet.LoadWine(1);
    sheet.LoadVarieties(1);
    sheet.LoadMedals(1);
    sheet.BuildScores(1);
    MemData& w = sheet.MD_F_Vin;
    w.edit();
    w.setValue(QStringLiteral("md_action_record"), QStringLiteral("U"));
    w.setValue(QStringLiteral("VIN_DOMAINE_CHATEAU"), QStringLiteral("Saved whole"));
    sheet.MD_F_Cepages.first();
    sheet.MD_F_Cepages.deleteRecord();
    sheet.MD_F_Cepages.append();
    sheet.MD_F_Cepages.setValue(QStringLiteral("VCE_CODE_CEPAGE"), 5);
    sheet.MD_F_Cepages.setValue(QStringLiteral("VCE_POURCENTAGE"), 30);
    sheet.MD_F_Cepages.post();
    sheet.MD_F_Vins_Medailles.append();
    sheet.MD_F_Vins_Medailles.setValue(QStringLiteral("VME_CODE_MEDAILLE"), 2);
    sheet.MD_F_Vins_Medailles.post();
    sheet.MD_EditNotes.locate({QStringLiteral("NOT_IDX")}, {1});
    sheet.MD_EditNotes.edit();
    sheet.MD_EditNotes.setValue(QStringLiteral("VNOT_NOTE"), QStringLiteral("19"));
    sheet.MD_EditNotes.post();
    // A failed post fails this test, so the child's exit code is then nonzero and runChild(…, 0)
    // does not return 0.
    EXPECT_TRUE(w.post());
}

using KilledSave = WinesheetFixture;

TEST_F(KilledSave, TheDatabaseHoldsTheOldWineOrTheNewOneNeverAMix)
{
    // The fixture's connection is closed before its database file is copied.
    ASSERT_TRUE(m_dm->DisconnectDatabase());
    const QString pristine = databasePath();
    // Every run gets its own copy of the untouched file, so a killed child cannot leave anything
    // behind for the next case.
    const auto freshFolder = [&](const QString& hint) {
        const QString folder = cave::test::makeTempFolder(hint) + QLatin1Char('/');
        EXPECT_TRUE(QFile::copy(pristine, folder + QStringLiteral("cave.dat")));
        return folder;
    };
    const std::string before = snapshot(pristine);

    const QString whole = freshFolder(QStringLiteral("whole"));
    // This whole save must change the snapshot. If it did not, the kill checks below would pass
    // without proving anything.
    ASSERT_EQ(runChild(whole, 0), 0);
    const std::string after = snapshot(whole + QStringLiteral("cave.dat"));
    ASSERT_NE(before, after);
    EXPECT_NE(after.find("Saved whole"), std::string::npos);

    // Statements: the wine, the varieties (delete and 3 inserts), the medals
    // (delete and 1 insert), one score.
    for (int killAt = 1; killAt <= 8; ++killAt) {
        const QString folder = freshFolder(QStringLiteral("killed%1-").arg(killAt));
        // A result of -2 proves the child really died and did not finish its save.
        EXPECT_EQ(runChild(folder, killAt), -2) << "killed after statement " << killAt;
        EXPECT_EQ(snapshot(folder + QStringLiteral("cave.dat")), before) << "killed after statement " << killAt;
    }
}

} // namespace cave::winesheet::test
