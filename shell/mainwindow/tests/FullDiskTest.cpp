// What the user does when the disk is full: every file the main window writes
// (exports, layouts, the recent list, the settings) keeps its old content,
// and the user is told which file was not written and why. The exports also
// meet a disk with a few KB free, which takes the first part of the file:
// the reason is still the system's.
#include "LayoutsAndExports.h"
#include "MainWindowFixture.h"

#include "DataErrorBoxes.h"
#include "FullDisk.h"
#include "Globals.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QAction>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <functional>

namespace cave::shell::test {
namespace {

class FullDiskTest : public MainWindowFixture {};

TEST_F(FullDiskTest, EveryWriterOfTheMainWindowKeepsTheOldFileAndTellsTheUser)
{
    // Enough wines that each export is larger than a few KB.
    for (int key = 1; key <= 60; ++key)
        wine(key, QStringLiteral("Domaine de la Combe aux Loups %1").arg(key), 2);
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
        int freeKilobytes;          // what the disk has left
        std::function<void()> act;  // what the user does
    };
    const QString folder = data.path();
    const auto html = [&] { w.actions().A_Export_HTML->trigger(); };
    const auto xml = [&] { w.actions().A_Export_XML->trigger(); };
    const auto xlsx = [&] { w.actions().A_Export_Excel->trigger(); };
    const Case cases[] = {
        {"HTML export", folder + QStringLiteral("exportation.html"), &data, 0, html},
        {"XML export", folder + QStringLiteral("exportation.xml"), &data, 0, xml},
        {"spreadsheet export", folder + QStringLiteral("exportation.xlsx"), &data, 0, xlsx},
        {"HTML export, a few KB free", folder + QStringLiteral("exportation.html"), &data, 4, html},
        {"XML export, a few KB free", folder + QStringLiteral("exportation.xml"), &data, 4, xml},
        {"spreadsheet export, a few KB free", folder + QStringLiteral("exportation.xlsx"), &data, 4, xlsx},
        {"grid layout", folder + QStringLiteral("mine.grd"), &data, 0,
         [&] { w.layouts().saveGridTo(folder + QStringLiteral("mine.grd")); }},
        {"recent layouts", folder + QStringLiteral("lastgrids.ini"), &data, 0,
         [&] { w.layouts().saveGridTo(elsewhere); }},
        {"settings", settings::settingsFilePath(), &settingsDisk, 0,
         [&] { w.actions().A_UseLastSavedGrid->trigger(); }},
    };
    const QString noSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.disk->release();
        const QByteArray old = QByteArray("old ") + c.name;
        ASSERT_TRUE(cave::test::writeFile(
            c.file, c.file.endsWith(QLatin1String(".ini")) && c.disk == &settingsDisk ? settingsText : old));
        const QByteArray before = cave::test::readFile(c.file);
        c.disk->fill(c.freeKilobytes);
        QFile::remove(boxFile());
        c.act();
        EXPECT_EQ(cave::test::readFile(c.file), before);
        const QStringList shown = boxes();
        ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("FileNotWritten\t"))) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(c.file)) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(noSpace)) << shown[0].toStdString();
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
