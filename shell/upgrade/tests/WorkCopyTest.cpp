// The upgrade works on a copy beside the database and swaps it in: what a
// killed run leaves is cleared, a copy that cannot be made fails the upgrade
// without touching the database, the swapped file keeps the original's owner,
// mode and link, and a database still held is never swapped.
#include "UpgradeFixture.h"

#include "DbTestKit.h"
#include "SchemaUpgrade.h"
#include "TestSupport.h"
#include "WorkCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cave::upgrade::test {

namespace {

const QString kOlderSchema = QStringLiteral("DROP VIEW V_ACCORDS; COMMIT; UPDATE P_PARAM SET DBVERSION = '1.0';"
                                            "INSERT INTO AMIS VALUES (1, 'Alice Martin');");

QString version(const QString& path)
{
    dbtest::Connection c(path);
    return c.scalar(QStringLiteral("SELECT DBVERSION FROM P_PARAM")).toString().trimmed();
}

struct stat fileStatus(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

std::string failures(const UpgradeReport& report)
{
    return report.failedStatements.join(QStringLiteral("\n")).toStdString();
}

} // namespace

using WorkCopyTest = UpgradeFixture;

// A half-written copy of a killed run, at an upgrade and at a start that
// needs none.
TEST_F(WorkCopyTest, LeftoverOfAKilledRunIsRemoved)
{
    buildUserDatabase(kOlderSchema);
    const QString work = WorkCopy::pathFor(userPath());
    const QByteArray half = cave::test::readFile(userPath()).left(100000);
    ASSERT_TRUE(cave::test::writeFile(work, half));

    const UpgradeReport report = UpgradeDatabaseSchema();

    EXPECT_TRUE(report.complete) << failures(report);
    EXPECT_FALSE(QFileInfo::exists(work));
    EXPECT_EQ(version(userPath()), version(modelPath()));
    {
        dbtest::Connection c(userPath());
        EXPECT_EQ(c.table(QStringLiteral("SELECT AMIS_IDX, AMIS_PRENOMNOM FROM AMIS")), "1|Alice Martin");
    }

    // A start that needs no upgrade removes the leftover and leaves the file in place.
    ASSERT_TRUE(cave::test::writeFile(work, half));
    const quint64 upgraded = cave::test::fileIdentity(userPath());
    EXPECT_FALSE(UpgradeDatabaseSchema().ran);
    EXPECT_FALSE(QFileInfo::exists(work));
    EXPECT_EQ(cave::test::fileIdentity(userPath()), upgraded);
}

// A folder in the work file's place is not ours to remove: a needed upgrade
// fails and says why, and a start that needs none is not held back.
TEST_F(WorkCopyTest, BlockedWorkFileFailsOnlyANeededUpgrade)
{
    buildUserDatabase(kOlderSchema);
    const QString work = WorkCopy::pathFor(userPath());
    ASSERT_TRUE(cave::test::writeFile(work + QStringLiteral("/inside"), "x"));

    const UpgradeReport report = UpgradeDatabaseSchema();

    EXPECT_TRUE(report.ran);
    EXPECT_FALSE(report.complete);
    ASSERT_EQ(report.failedStatements.size(), 1);
    EXPECT_TRUE(report.failedStatements.first().startsWith(QLatin1String("copying the database to ") + work))
        << failures(report);
    EXPECT_EQ(version(userPath()), QStringLiteral("1.0"));
    EXPECT_EQ(readSchema(userPath()).view(QStringLiteral("V_ACCORDS")), nullptr);
    EXPECT_TRUE(QFileInfo(work + QStringLiteral("/inside")).isFile());

    ASSERT_TRUE(QDir(work).removeRecursively());
    ASSERT_TRUE(UpgradeDatabaseSchema().complete);
    ASSERT_TRUE(cave::test::writeFile(work + QStringLiteral("/inside"), "x"));
    const UpgradeReport current = UpgradeDatabaseSchema();
    EXPECT_FALSE(current.ran);
    EXPECT_TRUE(current.failedStatements.isEmpty()) << failures(current);
}

// The swapped file is a new file: it gets the original's owner and mode,
// and a link to the database stays a link to the upgraded file.
TEST_F(WorkCopyTest, SwappedFileKeepsOwnerModeAndLink)
{
    buildUserDatabase(kOlderSchema);
    const QString real = cave::test::makeTempFolder(QStringLiteral("real")) + QStringLiteral("/cellar.dat");
    ASSERT_TRUE(QFile::rename(userPath(), real));
    ASSERT_TRUE(QFile::link(real, userPath()));
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(QFile::encodeName(real).constData(), 4321, 4322), 0);
    }
    const quint64 before = cave::test::fileIdentity(real);

    const UpgradeReport report = UpgradeDatabaseSchema();

    ASSERT_TRUE(report.complete) << failures(report);
    EXPECT_TRUE(QFileInfo(userPath()).isSymLink());
    EXPECT_NE(cave::test::fileIdentity(real), before) << "upgraded in place, not swapped";
    const struct stat after = fileStatus(real);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(after.st_uid, 4321u);
        EXPECT_EQ(after.st_gid, 4322u);
    }
    EXPECT_EQ(version(userPath()), version(modelPath()));
    EXPECT_FALSE(QFileInfo::exists(WorkCopy::pathFor(real)));
}

// An open connection would go on writing to the file a swap replaces: with
// one of this process the database is upgraded in place, and a lock held by
// another attachment leaves it alone.
TEST_F(WorkCopyTest, HeldDatabaseIsNeverSwapped)
{
    buildUserDatabase(kOlderSchema);
    const quint64 before = cave::test::fileIdentity(userPath());
    {
        dbtest::Connection held(userPath());
        ASSERT_TRUE(held.isOpen());
        const UpgradeReport report = UpgradeDatabaseSchema();
        EXPECT_TRUE(report.complete) << failures(report);
        EXPECT_EQ(cave::test::fileIdentity(userPath()), before);
        EXPECT_TRUE(held.exec(QStringLiteral("INSERT INTO AMIS VALUES (2, 'Bob Durand')")));
    }
    {
        dbtest::Connection c(userPath());
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM AMIS")).toInt(), 2);
    }
    EXPECT_EQ(version(userPath()), version(modelPath()));

    run(userPath(), QStringLiteral("UPDATE P_PARAM SET DBVERSION = '1.0';"));
    const QByteArray bytes = cave::test::readFile(userPath());
    const int other = ::open(QFile::encodeName(userPath()).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    const UpgradeReport report = UpgradeDatabaseSchema();
    ::close(other);
    EXPECT_FALSE(report.ran);
    EXPECT_TRUE(cave::test::readFile(userPath()) == bytes);
    EXPECT_FALSE(QFileInfo::exists(WorkCopy::pathFor(userPath())));
}

} // namespace cave::upgrade::test
