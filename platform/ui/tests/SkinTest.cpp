/*
 * Tests skin scanning, applying and switching off through SkinManager, and reading skin files
 * through SkinFile. The fixture writes three skin resource files into a fresh temporary folder:
 * one holding two skins, one whose colours cannot be read, and one with no skin section. It also
 * records the application palette, so tests can check that switching off brings it back. TearDown
 * switches skins off through a new manager on the same folder, so a palette set by one test does
 * not carry into the next. The last test loads every skin found in the source tree's
 * resources/skins folder.
 */
#include "SkinFile.h"
#include "SkinManager.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPalette>

using namespace cave::ui;

namespace {

// Sections use CRLF line ends; the second section sets only Window, and paletteReportsWhatIsWrong
// expects reading it to fail.
const QByteArray kSky = "[MySkin_Sky]\r\nWindow=#dde6ee\r\nWindowText=#1b2631\r\nBase=#ffffff\r\nText=#1b2631\r\n"
                        "Button=#c9d6e2\r\nButtonText=#1b2631\r\nHighlight=#2e6da4\r\nHighlightedText=#ffffff\r\n"
                        "DisabledText=#8a99a8\r\n[MySkin_SkyDark]\r\nWindow=#000000\r\n";

class SkinTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        folder = cave::test::makeTempFolder();
        // The a_, b_ and c_ prefixes fix the name order that scan is expected to follow.
        ASSERT_TRUE(cave::test::writeFile(folder + QStringLiteral("/b_sky.skinres"), kSky));
        ASSERT_TRUE(cave::test::writeFile(folder + QStringLiteral("/a_broken.skinres"),
                                          "[MySkin_Broken]\nWindow=#zzzzzz\nWindowText=#000\n"));
        // A file with only a comment line holds no skin, so scan is expected to leave it out of
        // the list.
        ASSERT_TRUE(cave::test::writeFile(folder + QStringLiteral("/c_empty.skinres"), "; nothing\n"));
        // Taken before any skin is applied, as the reference that switchOff must restore.
        original = QApplication::palette();
    }
    // A fresh manager is used because the test's own manager is already destroyed when TearDown
    // runs.
    void TearDown() override { SkinManager(folder).switchOff(); }

    QString folder;
    QPalette original;
};

TEST_F(SkinTest, scanListsFilesWithSkinsInNameOrder)
{
    SkinManager skins(folder);
    const QList<SkinEntry>& entries = skins.scan();
    // Three files but two entries: c_empty.skinres has no skin; entry numbers start at 1.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].number, 1);
    EXPECT_EQ(entries[0].fileName, QStringLiteral("a_broken.skinres"));
    EXPECT_EQ(entries[1].skinName, QStringLiteral("MySkin_Sky")); // the first of two
    // The caption drops the "MySkin_" prefix, and skinNameOfCaption puts it back.
    EXPECT_EQ(entries[1].caption(), QStringLiteral("Sky"));
    EXPECT_EQ(SkinManager::skinNameOfCaption(QStringLiteral("Sky")), QStringLiteral("MySkin_Sky"));
    // find matches the name without regard to case and returns a pointer into the list that scan
    // returned.
    EXPECT_EQ(skins.find(QStringLiteral("myskin_sky")), &entries[1]);
}

TEST_F(SkinTest, applySetsThePaletteAndSwitchOffRestoresIt)
{
    SkinManager skins(folder);
    skins.scan();
    ASSERT_TRUE(skins.apply(QStringLiteral("MySkin_Sky")));
    EXPECT_EQ(skins.activeSkin(), QStringLiteral("MySkin_Sky"));
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), QColor(0x2e, 0x6d, 0xa4));
    // The file's DisabledText key lands in the Text role of the Disabled colour group.
    EXPECT_EQ(QApplication::palette().color(QPalette::Disabled, QPalette::Text), QColor(0x8a, 0x99, 0xa8));
    skins.switchOff();
    EXPECT_TRUE(skins.activeSkin().isEmpty());
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), original.color(QPalette::Highlight));
}

TEST_F(SkinTest, unknownOrBrokenSkinsSwitchSkinsOff)
{
    SkinManager skins(folder);
    skins.scan();
    ASSERT_TRUE(skins.apply(QStringLiteral("MySkin_Sky")));
    // Unknown, empty, unreadable and incomplete names each make apply fail and turn skinning off;
    // Sky is applied again after each one so every name starts from an active skin.
    for (const char* name : {"NONE", "", "MySkin_Broken", "MySkin_SkyDark"}) {
        EXPECT_FALSE(skins.apply(QLatin1String(name))) << name;
        EXPECT_TRUE(skins.activeSkin().isEmpty());
        EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), original.color(QPalette::Highlight)) << name;
        ASSERT_TRUE(skins.apply(QStringLiteral("MySkin_Sky")));
    }
}

TEST_F(SkinTest, paletteReportsWhatIsWrong)
{
    // A bad colour, a skin that gives only Window, and a missing file each come back as a failed
    // read rather than a partial palette.
    EXPECT_FALSE(SkinFile::palette(folder + QStringLiteral("/a_broken.skinres"), QStringLiteral("MySkin_Broken")).ok());
    EXPECT_FALSE(SkinFile::palette(folder + QStringLiteral("/b_sky.skinres"), QStringLiteral("MySkin_SkyDark")).ok());
    EXPECT_FALSE(SkinFile::palette(folder + QStringLiteral("/missing.skinres"), QStringLiteral("MySkin_Sky")).ok());
    // A missing file yields an empty name list, not an error.
    EXPECT_TRUE(SkinFile::skinNames(folder + QStringLiteral("/missing.skinres")).isEmpty());
}

TEST(ShippedSkins, everySkinOfTheProgramFolderLoads)
{
    const QString dir = cave::test::sourceFolder() + QStringLiteral("resources/skins");
    SkinManager skins(dir);
    // At least three skins ship, and each must read without error; the error text is printed when
    // one fails.
    ASSERT_GE(skins.scan().size(), 3);
    EXPECT_NE(skins.find(QStringLiteral("MySkin_LondonLiquidSky")), nullptr);
    for (const SkinEntry& e : skins.entries()) {
        const SkinRead read = SkinFile::palette(QDir(dir).filePath(e.fileName), e.skinName);
        EXPECT_TRUE(read.ok()) << read.error.toStdString();
    }
}

} // namespace
