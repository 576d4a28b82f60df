// What the real program starts through the desktop's opener (the help, web
// and mail addresses, files) keeps none of the program's open files: a child
// left running, as a browser is, would hold the database engine's lock on the
// cellar, and the next connection to it would fail while that child lives.
#include "DbTestKit.h"
#include "FramedDisplay.h"
#include "SqlLiteral.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>

namespace {

// The opener found first on PATH: it leaves a long-lived child, as a browser
// would, notes that child's id and what it was asked to open, and returns.
constexpr const char* kOpener = "#!/bin/sh\n"
                                "sleep 60 </dev/null >/dev/null 2>&1 &\n"
                                "echo \"$! $*\" >> \"$CAVE_TEST_OPENED\"\n";

struct ProgramBox {
    QString root = cave::test::makeTempFolder(QStringLiteral("opener"));
    QString dataFolder() const { return root + QStringLiteral("data/Corkhaven/"); }
    QString cellar() const { return dataFolder() + QStringLiteral("cave.dat"); }
    QString document() const { return root + QStringLiteral("tasting note.txt"); }
    QString opened() const { return root + QStringLiteral("opened.txt"); }
    QString driven() const { return root + QStringLiteral("driven.txt"); }
    QString messages() const { return root + QStringLiteral("messages.txt"); }

    // The sample cellar, each producer with a web and a mail address, each
    // wine with a document, and the opener on PATH.
    void prepare() const
    {
        const QString app = cave::test::appFolder();
        ASSERT_TRUE(cave::test::copyFile(app + QStringLiteral("cave.dat"), cellar()));
        ASSERT_TRUE(
            cave::test::copyFile(app + QStringLiteral("DBREF.DAT"), dataFolder() + QStringLiteral("DBREF.DAT")));
        ASSERT_TRUE(
            cave::test::writeFile(dataFolder() + QStringLiteral("settings.ini"),
                                  "[GlobalSettings]\r\nLanguage=EN\r\nFirstStart=0\r\nDisplayStatsAtStartup=0\r\n"
                                  "OneBackupPerDay=0\r\nAutoBackup=0\r\n"));
        ASSERT_EQ(
            cave::dbtest::runSql(cellar(), QStringLiteral("UPDATE PRODUCTEURS SET PRO_WWW = "
                                                          "'www.cellar.example', PRO_MAIL = 'cellar@cellar.example';\n"
                                                          "UPDATE VINS SET VIN_DOCUMENT = %1;")
                                               .arg(cave::sql::quoted(document()))),
            QString());
        ASSERT_TRUE(cave::test::writeFile(document(), "Ripe, long."));
        const QString opener = root + QStringLiteral("bin/xdg-open");
        ASSERT_TRUE(cave::test::writeFile(opener, kOpener));
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir().mkpath(root + QStringLiteral("run"));
        QFile::setPermissions(root + QStringLiteral("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The program on the framed display, driven through `steps`, then asked
    // for the grape varieties' list editor (a connection of its own).
    QProcessEnvironment environment(const QString& steps) const
    {
        QProcessEnvironment env = cave::test::programEnvironment(root);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("PATH"), root + QStringLiteral("bin:") + env.value(QStringLiteral("PATH")));
        env.insert(QStringLiteral("CAVE_TEST_OPENED"), opened());
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(CAVE_PROGRAM_DRIVER));
        env.insert(QStringLiteral("CAVE_DRIVE"), steps);
        env.insert(QStringLiteral("CAVE_DRIVE_CHECK"), QStringLiteral("A_Grapelist"));
        env.insert(QStringLiteral("CAVE_DRIVE_OUT"), driven());
        return env;
    }

    // "<child id> <what was opened>" lines, once the opener has written one.
    QStringList openedLines() const
    {
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(opened()) && clock.elapsed() < 5000)
            QThread::msleep(50);
        return QString::fromUtf8(cave::test::readFile(opened())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

// The files a process holds past its standard streams, as "<fd> -> <target>".
QStringList keptFiles(qint64 pid)
{
    QStringList kept;
    const QString folder = QStringLiteral("/proc/%1/fd/").arg(pid);
    for (const QString& fd : QDir(folder).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (fd.toInt() > 2)
            kept << fd + QStringLiteral(" -> ") + QFile::symLinkTarget(folder + fd);
    return kept;
}

// Ends the opener's child, which this test made, by its id.
void endOpenerChild(qint64 pid)
{
    if (cave::test::readFile(QStringLiteral("/proc/%1/comm").arg(pid)).trimmed() == "sleep")
        ::kill(pid_t(pid), SIGTERM);
}

} // namespace

TEST(DesktopOpener, ChildrenKeepNoFileOfTheProgramAndTheCellarOpensAgain)
{
    CAVE_RUN_FRAMED();

    const struct {
        const char* name;
        const char* steps; // clicked in turn, after each ">" in the window the step before opened
        const char* opens; // a part of what the opener is asked to open
        const char* boxes; // the message boxes the program shows
    } cases[] = {
        {"main window's help", "A_Help", "/help/index.html", ""},
        {"forum", "A_GoForum", "https://", ""},
        {"grid exported to a spreadsheet", "A_Export_Excel", "/exportation.xlsx", "ExportWritten"},
        {"producers' help", "A_Producteurs > A_Help", "/help/index.html", ""},
        {"producer's web address", "A_Producteurs > DBG_Prod_View A_Ouvrir > PRO_WWW_Open", "http://www.cellar.example",
         ""},
        {"producer's mail address", "A_Producteurs > DBG_Prod_View A_Ouvrir > PRO_MAIL_Open",
         "mailto:cellar@cellar.example", ""},
        {"dish pairing's help", "A_EatWithWine > A_Help", "/help/index.html", ""},
        {"wine record's help", "A_OpenWine > A_Help", "/help/index.html", ""},
        {"wine record's document", "A_OpenWine > BtnViewDocument", "tasting%20note.txt", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramBox box;
        ASSERT_NO_FATAL_FAILURE(box.prepare());
        QProcess program;
        program.setProcessEnvironment(box.environment(QLatin1String(c.steps)));
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(cave::test::appFolder() + QStringLiteral("cave"), {});
        const bool ended = program.waitForFinished(60000);
        if (!ended) {
            program.kill();
            program.waitForFinished(5000);
        }
        const std::string output = QString::fromUtf8(program.readAll()).toStdString();
        EXPECT_TRUE(ended && program.exitCode() == 0) << output;

        const QStringList opened = box.openedLines();
        EXPECT_EQ(opened.size(), 1) << opened.join(QLatin1Char('\n')).toStdString() << '\n' << output;
        for (const QString& line : opened) {
            const qint64 child = line.section(QLatin1Char(' '), 0, 0).toLongLong();
            EXPECT_TRUE(line.contains(QLatin1String(c.opens))) << line.toStdString();
            EXPECT_TRUE(QFile::exists(QStringLiteral("/proc/%1/fd").arg(child))) << "the opener's child still runs";
            EXPECT_EQ(keptFiles(child).join(QLatin1Char('\n')).toStdString(), "");
        }
        // The list editor opened its rows while the opener's child still ran.
        const QString driven = QString::fromUtf8(cave::test::readFile(box.driven())).trimmed();
        EXPECT_TRUE(driven.startsWith(QStringLiteral("rows ")) && driven.mid(5).toInt() > 0) << driven.toStdString();
        EXPECT_EQ(cave::test::takeMessageKeys(box.messages()).toStdString(), c.boxes);
        for (const QString& line : opened)
            endOpenerChild(line.section(QLatin1Char(' '), 0, 0).toLongLong());
    }
}
