/*
 * Tests IniFile in memory through fromText and toText, and on disk through save in a temporary
 * folder. Reads cover present, empty, bad and missing values. Writes must leave untouched lines
 * byte for byte, and damaged input must still yield its good sections.
 */
#include "IniFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

using cave::ini::IniFile;

TEST(IniFile, ReadsPresentEmptyAndMissingKeys)
{
    const IniFile ini = IniFile::fromText("[GlobalSettings]\r\nLanguage=\r\nLastBackup=39500\r\n"
                                          "Bad=12ab\r\n[Grids]\r\nHide0StockWine=1\r\nShow=yes\r\n");
    EXPECT_EQ(ini.readString(QStringLiteral("GlobalSettings"), QStringLiteral("Language"), QStringLiteral("FR")),
              QString());
    EXPECT_EQ(ini.readString(QStringLiteral("GlobalSettings"), QStringLiteral("Missing"), QStringLiteral("FR")),
              QStringLiteral("FR"));
    // Lower-case names still find the mixed-case section and key.
    EXPECT_EQ(ini.readInteger(QStringLiteral("globalsettings"), QStringLiteral("lastbackup"), 0), 39500);
    // The unreadable "12ab" gives -1, not the default 7. The empty Language value below does the
    // same.
    EXPECT_EQ(ini.readInteger(QStringLiteral("GlobalSettings"), QStringLiteral("Bad"), 7), -1);
    EXPECT_EQ(ini.readInteger(QStringLiteral("GlobalSettings"), QStringLiteral("Language"), 7), -1);
    EXPECT_TRUE(ini.readBool(QStringLiteral("Grids"), QStringLiteral("Hide0StockWine"), false));
    EXPECT_FALSE(ini.readBool(QStringLiteral("Grids"), QStringLiteral("Show"), true));
    EXPECT_TRUE(ini.readBool(QStringLiteral("Grids"), QStringLiteral("Absent"), true));
}

TEST(IniFile, WritesKeepUntouchedLinesByteForByte)
{
    // Holds a comment, spaces around '=', invalid UTF-8, a blank line, and a value with
    // backslashes, a comma and a semicolon.
    const QByteArray original = "; comment\r\n[A]\r\nx = 1\r\nweird line \xff\xfe\r\n\r\n[B]\r\ny=C:\\path\\, a;b\r\n";
    IniFile ini = IniFile::fromText(original);
    EXPECT_EQ(ini.toText(), original);
    EXPECT_EQ(ini.readString(QStringLiteral("B"), QStringLiteral("y"), QString()), QStringLiteral("C:\\path\\, a;b"));

    // The new key lands after the unreadable line and before the blank line. "C" does not exist
    // yet, so it is appended with its header after a separating blank line.
    ini.writeString(QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("Côte-Rôtie"));
    ini.writeInteger(QStringLiteral("C"), QStringLiteral("n"), 5);
    const QByteArray text = ini.toText();
    EXPECT_TRUE(
        text.startsWith("; comment\r\n[A]\r\nx = 1\r\nweird line \xff\xfe\r\nz=C\xc3\xb4te-R\xc3\xb4tie\r\n\r\n[B]"));
    EXPECT_TRUE(text.endsWith("[C]\r\nn=5\r\n"));

    const IniFile again = IniFile::fromText(text);
    EXPECT_EQ(again.readString(QStringLiteral("A"), QStringLiteral("z"), QString()), QStringLiteral("Côte-Rôtie"));
}

TEST(IniFile, EraseSectionAndDeleteKey)
{
    // This text uses LF only, so toText must keep LF.
    IniFile ini = IniFile::fromText("[F_Main]\na=1\nb=2\n[Other]\nc=3\n");
    ini.deleteKey(QStringLiteral("F_Main"), QStringLiteral("a"));
    EXPECT_EQ(ini.keys(QStringLiteral("F_Main")), QStringList{QStringLiteral("b")});
    // The lower-case name still erases the section.
    ini.eraseSection(QStringLiteral("f_main"));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("F_Main")));
    EXPECT_EQ(ini.toText(), QByteArray("[Other]\nc=3\n"));
}

TEST(IniFile, BinaryAndTruncatedInputLoadsWhatItCan)
{
    // The explicit length keeps the embedded NULs. The NUL makes the first line non-text, so "[A]"
    // is no section, and "[Trunc" lacks its closing bracket.
    const QByteArray garbage("\x00\x01[A]\x00=\xff\n[Good]\nk=v\n[Trunc", 27);
    IniFile ini = IniFile::fromText(garbage);
    EXPECT_EQ(ini.readString(QStringLiteral("Good"), QStringLiteral("k"), QString()), QStringLiteral("v"));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("A")));
    EXPECT_EQ(ini.sections(), QStringList{QStringLiteral("Good")});
}

TEST(IniFile, SaveRoundTripAndUnwritableTarget)
{
    const QString dir = cave::test::makeTempFolder(QStringLiteral("ini"));
    // The "sub" folder does not exist yet, so the file starts empty and save must create the
    // folder.
    IniFile ini(dir + QStringLiteral("sub/settings.ini"));
    EXPECT_TRUE(ini.keys(QStringLiteral("X")).isEmpty());
    ini.writeBool(QStringLiteral("X"), QStringLiteral("On"), true);
    ASSERT_TRUE(ini.save());
    EXPECT_TRUE(
        IniFile(dir + QStringLiteral("sub/settings.ini")).readBool(QStringLiteral("X"), QStringLiteral("On"), false));

    // A folder standing where the file should be: the save fails and says so.
    QDir().mkpath(dir + QStringLiteral("blocked.ini"));
    // The folder cannot be opened as a file, leaving the object empty but writable in memory.
    IniFile blocked(dir + QStringLiteral("blocked.ini"));
    blocked.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_FALSE(blocked.save());
}
