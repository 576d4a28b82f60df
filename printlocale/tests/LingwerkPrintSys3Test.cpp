/*
 * Checks TLingwerkPrintSys3 against the process-wide print texts. A new instance starts from the
 * current texts, and save and load round-trip through strings and INI files in table order.
 * Loading touches only the known keys of the print section, and only connecting pushes texts out.
 * The fixture resets the shared texts around each test because they outlive it.
 */
#include "LingwerkPrintSys3.h"
#include "PrintStrings.h"

#include "IniFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QVariant>

using namespace cave::printlocale;

namespace {

// Key of table entry i as a QString; callers keep i within 0 to kPrintStringCount - 1.
QString keyAt(int i)
{
    return QLatin1String(kPrintStrings[i].key);
}

class PrintSys3Test : public ::testing::Test {
  protected:
    void SetUp() override { resetPrintSystemTexts(); }
    void TearDown() override { resetPrintSystemTexts(); }
};

} // namespace

TEST_F(PrintSys3Test, NewInstanceTakesCurrentTextsAndVersion)
{
    setPrintSystemText(printStringIndex(QStringLiteral("sdxBtnCancel")), QStringLiteral("Abbrechen"));
    TLingwerkPrintSys3 ps;
    EXPECT_EQ(ps.text(QStringLiteral("sdxBtnCancel")), QStringLiteral("Abbrechen"));
    EXPECT_EQ(ps.text(QStringLiteral("sdxBtnOK")), QStringLiteral("OK"));
    EXPECT_EQ(ps.texts().size(), kPrintStringCount);
    ps.setProperty("Version", QStringLiteral("9.9"));
    // The test expects Version to stay at 3.0 whatever is written to it.
    EXPECT_EQ(ps.property("Version").toString(), QStringLiteral("3.0"));
}

TEST_F(PrintSys3Test, SaveThenLoadGivesTheSameTexts)
{
    TLingwerkPrintSys3 source;
    for (int i = 0; i < kPrintStringCount; ++i)
        source.setText(keyAt(i), QStringLiteral("t%1 = é;&x %1").arg(i));

    TLingwerkPrintSys3 fromString;
    fromString.LoadFromString(source.SaveToString());
    EXPECT_EQ(fromString.texts(), source.texts());

    const QString path = cave::test::makeTempFolder() + QStringLiteral("PS_XX.ini");
    // This section must still be there after SaveToFile, so saving replaces only its own section.
    ASSERT_TRUE(cave::test::writeFile(path, "[Other]\nsdxBtnOK=keep me\n"));
    ASSERT_TRUE(source.SaveToFile(path));
    TLingwerkPrintSys3 fromFile;
    fromFile.LoadFromFile(path);
    EXPECT_EQ(fromFile.texts(), source.texts());
    EXPECT_EQ(cave::ini::IniFile(path).readString(QStringLiteral("Other"), QStringLiteral("sdxBtnOK"), QString()),
              QStringLiteral("keep me"));
}

TEST_F(PrintSys3Test, WritesKeysInTableOrder)
{
    TLingwerkPrintSys3 ps;
    const auto ini = cave::ini::IniFile::fromText(ps.SaveToString().toUtf8());
    EXPECT_EQ(ini.sections(), QStringList{TLingwerkPrintSys3::kSection});
    QStringList expected;
    for (int i = 0; i < kPrintStringCount; ++i)
        expected << keyAt(i);
    EXPECT_EQ(ini.keys(TLingwerkPrintSys3::kSection), expected);
    EXPECT_EQ(expected.first(), QStringLiteral("sdxBtnOK"));
    EXPECT_EQ(expected.last(), QStringLiteral("sdxGigaBytes"));
}

TEST_F(PrintSys3Test, PartialFileChangesOnlyItsKeys)
{
    TLingwerkPrintSys3 ps;
    const QStringList before = ps.texts();
    // Lower-case section and key names are still expected to apply, while the same key in another
    // section and a key not in the table change nothing.
    ps.LoadFromString(QStringLiteral("[Other]\nsdxBtnClose=Wrong\n"
                                     "[expprintingsystem3]\nsdxbtnclose=Schließen\nsdxNoSuchKey=x\n"));
    const int closeIndex = printStringIndex(QStringLiteral("sdxBtnClose"));
    for (int i = 0; i < kPrintStringCount; ++i)
        EXPECT_EQ(ps.texts().at(i), i == closeIndex ? QStringLiteral("Schließen") : before.at(i))
            << keyAt(i).toStdString();
}

TEST_F(PrintSys3Test, ConnectPushesAndDisconnectKeepsPushedTexts)
{
    TLingwerkPrintSys3 ps;
    ps.LoadFromString(QStringLiteral("[ExpPrintingSystem3]\nsdxZoomIn=Agrandir\n"));
    EXPECT_EQ(printSystemText("sdxZoomIn"), QStringLiteral("Zoom In")); // loading does not connect

    ps.SetConnected(true);
    EXPECT_EQ(printSystemText("sdxZoomIn"), QStringLiteral("Agrandir"));

    ps.LoadFromString(QStringLiteral("[ExpPrintingSystem3]\nsdxZoomIn=Plus grand\n"));
    EXPECT_EQ(printSystemText("sdxZoomIn"), QStringLiteral("Agrandir")); // until the next Connect

    // Disconnecting does not take back texts that were already pushed.
    ps.SetConnected(false);
    EXPECT_FALSE(ps.connected());
    EXPECT_EQ(printSystemText("sdxZoomIn"), QStringLiteral("Agrandir"));
    ps.Connect();
    EXPECT_EQ(printSystemText("sdxZoomIn"), QStringLiteral("Plus grand"));
}

TEST_F(PrintSys3Test, DefaultInstanceKeepsStartTextsAndNeverPushes)
{
    TLingwerkPrintSys3* def = defaultLingwerkPrintSys3();
    ASSERT_NE(def, nullptr);
    TLingwerkPrintSys3 ps;
    ps.setText(QStringLiteral("sdxBtnOK"), QStringLiteral("Jawohl"));
    ps.Connect();
    // The default instance kept the texts it started with, so a push from another instance does
    // not reach it.
    EXPECT_EQ(def->text(QStringLiteral("sdxBtnOK")), QStringLiteral("OK"));

    def->setText(QStringLiteral("sdxBtnCancel"), QStringLiteral("Nein"));
    def->SetConnected(true);
    def->SetConnected(false);
    EXPECT_EQ(printSystemText("sdxBtnCancel"), QStringLiteral("Cancel"));
    // Connecting the default instance left the pushed "Jawohl" in place, so it did not push its
    // own texts.
    EXPECT_EQ(printSystemText("sdxBtnOK"), QStringLiteral("Jawohl"));
    // Puts the default instance's text back, since that instance lives on into later tests and the
    // fixture resets only the shared texts.
    def->setText(QStringLiteral("sdxBtnCancel"), QStringLiteral("Cancel"));
}

TEST_F(PrintSys3Test, UnknownKeyShowsTheKey)
{
    EXPECT_EQ(printSystemText("sdxNoSuchString"), QStringLiteral("sdxNoSuchString"));
    EXPECT_EQ(printStringIndex(QStringLiteral("sdxNoSuchString")), -1);
}

TEST_F(PrintSys3Test, ShippedFilesTranslateEveryKey)
{
    for (const char* name : {"PS_FR.ini"}) {
        const QString path = cave::test::appFolder() + QLatin1String(name);
        const cave::ini::IniFile ini(path);
        ASSERT_TRUE(ini.loaded()) << name;
        QStringList expected;
        for (int i = 0; i < kPrintStringCount; ++i)
            expected << keyAt(i);
        // The shipped file must list exactly the table's keys in the same order, so a string added
        // to kPrintStrings needs a line in each shipped file.
        EXPECT_EQ(ini.keys(TLingwerkPrintSys3::kSection), expected) << name;
    }
}
