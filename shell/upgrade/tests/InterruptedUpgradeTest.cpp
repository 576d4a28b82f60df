// An upgrade killed at any moment leaves a database that opens and reaches
// the model at the next start, with every user row. The upgrade runs in a
// child process (this executable, one test) that is killed after a delay.
#include "UpgradeFixture.h"

#include "DbTestKit.h"
#include "Globals.h"
#include "SchemaUpgrade.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <iostream>

namespace cave::upgrade::test {

namespace {

QString version(const QString& path)
{
    dbtest::Connection c(path);
    return c.scalar(QStringLiteral("SELECT DBVERSION FROM P_PARAM")).toString().trimmed();
}

const char* kChildFolder = "CAVE_UPGRADE_CHILD_FOLDER";

QString oldSchemaWithRows()
{
    QString sql =
        QStringLiteral("DROP VIEW V_IMP_CAVE1; DROP VIEW V_CAVE; DROP VIEW V_F_VINS; DROP VIEW V_PLAN_CAVE; COMMIT;"
                       "DROP PROCEDURE SPU_SORTIES_SUPPRIMER; DROP PROCEDURE SPU_VINS_DELETE; COMMIT;"
                       "ALTER TABLE VINS DROP VIN_NOM_CAVE_UTILISATEUR; ALTER TABLE VINS DROP VIN_WWW_IDX; COMMIT;"
                       "DROP TABLE L_TEMP_SERVICE; DROP TABLE CHAMPS_PERSO; COMMIT;"
                       "UPDATE P_PARAM SET DBVERSION = '1.0';");
    for (int i = 1; i <= 200; ++i) {
        sql += QStringLiteral("INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU) VALUES (%1, 'Wine %1');"
                              "INSERT INTO ENTREES (ENT_IDX, ENT_CODE_VIN, ENT_QTE) VALUES (%1, %1, 3);")
                   .arg(i);
    }
    return sql;
}

int runChild(const QString& folder, int killAfterMs)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildFolder), folder);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=*ChildUpgrade*"), QStringLiteral("--gtest_also_run_disabled_tests")});
    if (!child.waitForStarted())
        return -1;
    QElapsedTimer timer;
    timer.start();
    if (killAfterMs >= 0 && !child.waitForFinished(killAfterMs))
        child.kill();
    child.waitForFinished(60000);
    return int(timer.elapsed());
}

} // namespace

using InterruptedUpgrade = UpgradeFixture;

// Runs only as the child of the test below.
TEST(InterruptedUpgradeChild, DISABLED_ChildUpgrade)
{
    const QString folder = qEnvironmentVariable(kChildFolder);
    if (folder.isEmpty())
        GTEST_SKIP();
    globals().dataFolder = folder;
    globals().databaseUser = dbtest::databaseUser();
    globals().databasePassword = dbtest::databasePassword();
    EXPECT_TRUE(UpgradeDatabaseSchema().complete);
}

TEST_F(InterruptedUpgrade, KilledUpgradeCompletesAtNextStart)
{
    buildUserDatabase(oldSchemaWithRows());
    const QString pristine = userPath() + QStringLiteral(".old");
    ASSERT_TRUE(QFile::copy(userPath(), pristine));
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(UpgradeDatabaseSchema().complete);
    const int upgradeMs = int(timer.elapsed());
    RecordProperty("upgrade_ms", upgradeMs);
    std::cout << "upgrade of the 200-wine database: " << upgradeMs << " ms" << std::endl;
    const QString modelVersion = version(modelPath());
    const Schema model = readSchema(modelPath());

    // Every run gets a data folder of its own: a database file is never
    // replaced under a path this process's engine has already opened.
    const auto freshFolder = [&](const QString& hint) {
        const QString folder = cave::test::makeTempFolder(hint);
        EXPECT_TRUE(QFile::copy(modelPath(), folder + QStringLiteral("DBREF.DAT")));
        EXPECT_TRUE(QFile::copy(pristine, folder + QStringLiteral("cave.dat")));
        return folder;
    };
    const int childMs = runChild(freshFolder(QStringLiteral("whole")), -1);

    // The upgrade is the last part of the child's life: kill it across that part.
    for (int percent : {10, 30, 50, 70, 90}) {
        const QString folder = freshFolder(QStringLiteral("killed%1-").arg(percent));
        runChild(folder, childMs - upgradeMs * (100 - percent) / 100);

        globals().dataFolder = folder;
        const QString path = folder + QStringLiteral("cave.dat");
        const UpgradeReport report = UpgradeDatabaseSchema();
        EXPECT_TRUE(report.complete || !report.ran)
            << "killed at " << percent << "%: " << report.failedStatements.join(QStringLiteral("\n")).toStdString();
        EXPECT_EQ(version(path), modelVersion);
        expectSchemaContains(readSchema(path), model);
        dbtest::Connection c(path);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VINS")).toInt(), 200);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT SUM(ENT_QTE) FROM ENTREES")).toInt(), 600);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM V_CAVE")).toInt(), 200);
    }
}

} // namespace cave::upgrade::test
