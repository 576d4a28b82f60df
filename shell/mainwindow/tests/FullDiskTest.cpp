// What the user does when the disk is full: every file the main window writes
// (exports, layouts, the recent list, the settings) keeps its old content,
// and the user is told which file was not written.
#include "LayoutsAndExports.h"
#include "MainWindowFixture.h"

#include "DataErrorBoxes.h"
#include "FullDisk.h"
#include "Globals.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QAction>
#include <QFileInfo>

#include <functional>

namespace cave::shell::test {
namespace {

class FullDiskTest : public MainWindowFixture {};

TEST_F(FullDiskTest, EveryWriterOfTheMainWindowKeepsTheOldFileAndTellsTheUser)
{
    wine(1, QStringLiteral("Alpha"), 2);
    // The cellar lives on a small disk of its own, as the data folder does.
    cave::test::FullDisk data(cave::test::makeTempFolder(QStringLiteral("datadisk")), 16384);
    if (!data.mounted())
        GTEST_SKIP() << data.skipReason().toStdString();
    const QString settingsFolder = QFileInfo(settings::settingsFilePath()).absolutePath();
    const QByteArray settingsText = cave::test::readFile(settings::settingsFilePath());
    cave::test::FullDisk settingsDisk(settingsFolder);
    ASSERT_TRUE(settingsDisk.mounted());
    ASSERT_TRUE(cave::test::writeFile(settings::settingsFilePath(), settingsText));
    ASSERT_TRUE(DM_Objet->DisconnectDatabase());
    ASSERT_TRUE(cave::test::copyFile(databasePath(), data.path() + QStringLiteral("cave.dat")));
    globals().dataFolder = data.path();
    ui::installDataErrorBoxes(); // as the program's start-up does
    TF_Main& w = activatedWindow();
    const QString elsewhere = dataFolder() + QStringLiteral("elsewhere.grd");

    struct Case {
        const char* name;
        QString file;               // the file that must stay as it was
        cave::test::FullDisk* disk; // the disk it lives on
        std::function<void()> act;  // what the user does
    };
    const QString folder = data.path();
    const Case cases[] = {
        {"HTML export", folder + QStringLiteral("exportation.html"), &data,
         [&] { w.actions().A_Export_HTML->trigger(); }},
        {"XML export", folder + QStringLiteral("exportation.xml"), &data, [&] { w.actions().A_Export_XML->trigger(); }},
        {"spreadsheet export", folder + QStringLiteral("exportation.xlsx"), &data,
         [&] { w.actions().A_Export_Excel->trigger(); }},
        {"grid layout", folder + QStringLiteral("mine.grd"), &data,
         [&] { w.layouts().saveGridTo(folder + QStringLiteral("mine.grd")); }},
        {"recent layouts", folder + QStringLiteral("lastgrids.ini"), &data, [&] { w.layouts().saveGridTo(elsewhere); }},
        {"settings", settings::settingsFilePath(), &settingsDisk, [&] { w.actions().A_UseLastSavedGrid->trigger(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.disk->release();
        const QByteArray old = QByteArray("old ") + c.name;
        ASSERT_TRUE(cave::test::writeFile(
            c.file, c.file.endsWith(QLatin1String(".ini")) && c.disk == &settingsDisk ? settingsText : old));
        const QByteArray before = cave::test::readFile(c.file);
        c.disk->fill();
        QFile::remove(boxFile());
        c.act();
        EXPECT_EQ(cave::test::readFile(c.file), before);
        const QStringList shown = boxes();
        ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("FileNotWritten\t"))) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(c.file)) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(QStringLiteral("space"), Qt::CaseInsensitive)) << shown[0].toStdString();
    }
    data.release();
    settingsDisk.release();
}

// A layout of a dotted name replaced after its question: the old file still stays whole.
TEST_F(FullDiskTest, ALayoutReplacedAfterItsQuestionKeepsTheOldFileWhenTheDiskIsFull)
{
    wine(1, QStringLiteral("Alpha"), 2);
    cave::test::FullDisk disk(cave::test::makeTempFolder(QStringLiteral("layoutdisk")));
    if (!disk.mounted())
        GTEST_SKIP() << disk.skipReason().toStdString();
    TF_Main& w = activatedWindow();
    const QString file = disk.path() + QStringLiteral("Cellar 2.0.grd");
    ASSERT_TRUE(cave::test::writeFile(file, "old layout"));
    disk.fill();
    qputenv("CORKHAVEN_MSGBOX_ANSWER", "yes");
    w.layouts().saveGridTo(disk.path() + QStringLiteral("Cellar 2.0"));
    qunsetenv("CORKHAVEN_MSGBOX_ANSWER");
    disk.release();
    EXPECT_EQ(cave::test::readFile(file).toStdString(), "old layout");
    EXPECT_NE(settings::GetLastGridName(), file);
    const QStringList shown = boxes();
    ASSERT_EQ(shown.size(), 2) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("GridLayoutExists\t"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("FileNotWritten\t"))) << shown[1].toStdString();
    EXPECT_TRUE(shown[1].contains(file)) << shown[1].toStdString();
}

} // namespace
} // namespace cave::shell::test
