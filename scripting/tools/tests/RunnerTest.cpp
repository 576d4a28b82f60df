// qsp-run as a process: output of a sample program, compile and run errors, exit codes.
#include "TestSupport.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct QspResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

QspResult runQsp(const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(QSP_RUN_PATH), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QString samples()
{
    return cave::test::sourceFolder() + QStringLiteral("scripting/tools/samples/");
}

TEST(QspRun, PrintsWhatTheSampleShows)
{
    const QspResult run = runQsp({QStringLiteral("cellar.qsp")}, samples());
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.out, cave::test::readFile(samples() + QStringLiteral("cellar.out")));
    EXPECT_TRUE(run.err.isEmpty());
}

TEST(QspRun, CompileErrorsNameLineAndColumn)
{
    const QspResult run = runQsp({QStringLiteral("broken.qsp")}, samples());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "broken.qsp:4:3: Error: Main, Line 4: Undeclared identifier: 'Bottles'.\n");
    EXPECT_TRUE(run.out.isEmpty());
}

TEST(QspRun, RunErrorsAndStepLimits)
{
    const QString folder = cave::test::makeTempFolder(QStringLiteral("qsprun"));
    ASSERT_TRUE(cave::test::writeFile(folder + QStringLiteral("/div.qsp"),
                                      "procedure Main;\nvar N: Integer;\nbegin\n  ShowMessage('before');\n  N := 0;\n"
                                      "  N := 1 mod N;\nend;\n"));
    QspResult run = runQsp({QStringLiteral("div.qsp")}, folder);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "before\n");
    EXPECT_EQ(run.err, "Could not run program: Main\nDivision by zero\n");

    ASSERT_TRUE(cave::test::writeFile(folder + QStringLiteral("/loop.qsp"), "procedure Main; begin while True do begin end; end;"));
    run = runQsp({QStringLiteral("--steps"), QStringLiteral("1000"), QStringLiteral("loop.qsp")}, folder);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "Could not run program: Main\nStep limit reached\n");
}

} // namespace
