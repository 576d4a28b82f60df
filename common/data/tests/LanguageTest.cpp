/*
 * Tests the language layer. The areas covered are placeholder and new-line expansion, mapping
 * locales to languages, text lookup from .ISL files in the program folder with an English fallback
 * and reload on change, message boxes, choosing a language file by code and settings, writing a
 * form's texts back to its section, and two helpers for component texts and file dialog filters.
 * The Languages fixture gives each test a temporary program folder with a deliberately damaged
 * English file and sends every box to a text file as "key<TAB>text" lines. It also removes the
 * settings file and resets globals afterwards.
 */
#include "Language.h"
#include "FileDialog.h"
#include "FullDisk.h"
#include "Globals.h"
#include "LangMessageBox.h"
#include "LanguageWriter.h"
#include "Settings.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

#include "IniFile.h"

using namespace cave;

TEST(LanguagePlaceholders, EdgeCases)
{
    struct Case {
        const char* name;
        QString text;
        QStringList args;
        QString expected;
    };
    // ExpandNewLines runs first and turns %n into CR LF while keeping %%. FormatLangArgs then
    // replaces %1 to %9 from the list in a single pass, so in "%1%2" the inserted "%2" is not
    // expanded again and the result is "%2b". %% becomes one %, and %0, indexes past the list, a
    // lone trailing % and %x stay as written.
    const Case cases[] = {
        {"argument and new line",
         QStringLiteral("Stock %1 bottles%nDrink soon"),
         {QStringLiteral("12")},
         QStringLiteral("Stock 12 bottles\r\nDrink soon")},
        {"argument beyond the list",
         QStringLiteral("%1 and %3"),
         {QStringLiteral("a"), QStringLiteral("b")},
         QStringLiteral("a and %3")},
        {"doubled percent", QStringLiteral("100%% sure"), {}, QStringLiteral("100% sure")},
        {"percent and other letter", QStringLiteral("%x stays"), {}, QStringLiteral("%x stays")},
        {"doubled percent before n", QStringLiteral("a%%nb"), {}, QStringLiteral("a%nb")},
        {"trailing percent", QStringLiteral("50%"), {}, QStringLiteral("50%")},
        {"percent zero", QStringLiteral("%0%9"), {QStringLiteral("a")}, QStringLiteral("%0%9")},
        {"argument holding a placeholder",
         QStringLiteral("%1%2"),
         {QStringLiteral("%2"), QStringLiteral("b")},
         QStringLiteral("%2b")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatLangArgs(ExpandNewLines(c.text), c.args), c.expected) << c.name;
    // %n expands to two characters, CR and LF.
    EXPECT_EQ(ExpandNewLines(QStringLiteral("%n")).size(), 2);
    EXPECT_EQ(ReplaceChar(QStringLiteral("a.b.c"), QLatin1Char('.'), QLatin1Char('/')), QStringLiteral("a/b/c"));
}

TEST(LanguageLocale, EveryFrenchLocaleIsFrench)
{
    // Every fr_ locale maps to FRA whatever its country. Other languages map to their three-letter
    // abbreviation.
    const std::pair<const char*, const char*> cases[] = {
        {"fr_FR", "FRA"}, {"fr_CA", "FRA"}, {"fr_BE", "FRA"}, {"fr_CH", "FRA"}, {"fr_LU", "FRA"},
        {"en_US", "ENG"}, {"en_GB", "ENG"}, {"de_DE", "DEU"}, {"it_IT", "ITA"},
    };
    for (const auto& [locale, abbrev] : cases)
        EXPECT_EQ(GetLocaleLangAbbrev(QLocale(QLatin1String(locale))), QLatin1String(abbrev)) << locale;
}

namespace {

// The file starts with a UTF-8 byte order mark and pads the language code and one value with
// blanks. Before the real [F_Wait] header it holds a line without '=', a line of non-text bytes
// and an unclosed section header, so the reader must skip bad lines without losing later ones.
const QByteArray kEnglish = "\xEF\xBB\xBF[Setup]\r\n"
                            "LanguageInternationalCode= en \r\n"
                            "LanguageName=English\r\n"
                            "[CommonMessages]\r\n"
                            "ApplicationName=Corkhaven\r\n"
                            "Padded=  two blanks  \r\n"
                            "DatabaseFileNotFound=The database %1 cannot be found.%nCheck the folder.\r\n"
                            "Question=Delete %1?\r\n"
                            "this line has no equals sign\r\n"
                            "\x01\xff broken bytes\r\n"
                            "[F_Wait\r\n"
                            "AfterBrokenHeader=still read\r\n"
                            "[F_Wait]\r\n"
                            "PleaseWait=Please wait...\r\n";

// A program folder holding language files; every box goes to a file.
class Languages : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Globals are reset before the program folder is set, so lookups read only this test's
        // files.
        resetGlobals();
        m_folder = test::makeTempFolder(QStringLiteral("lang"));
        globals().applicationFolder = m_folder;
        globals().applicationTitle = QStringLiteral("Corkhaven");
        m_boxes = m_folder + QStringLiteral("boxes.txt");
        qputenv("CORKHAVEN_MSGBOX", m_boxes.toUtf8());
        ASSERT_TRUE(test::writeFile(m_folder + QStringLiteral("English.ISL"), kEnglish));
    }
    void TearDown() override
    {
        qunsetenv("CORKHAVEN_MSGBOX");
        qunsetenv("CORKHAVEN_MSGBOX_ANSWER");
        // The InitLanguage test writes the settings file, which is removed here so it does not
        // affect later tests.
        QFile::remove(settings::settingsFilePath());
        resetGlobals();
    }
    QStringList boxes() const
    {
        return QString::fromUtf8(test::readFile(m_boxes)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    void writeLanguageFile(const QString& name, const QByteArray& code)
    {
        // The file holds only a [Setup] section with the code and uses LF line ends.
        ASSERT_TRUE(test::writeFile(m_folder + name, "[Setup]\nLanguageInternationalCode=" + code + "\n"));
    }

    QString m_folder;
    QString m_boxes;
};

} // namespace

TEST_F(Languages, LookupsReadWhatTheFileHolds)
{
    globals().languageFile = QStringLiteral("English.ISL");
    // Lookups without a section read CommonMessages. A key from another section, or a section that
    // does not exist, gives an empty string. GetLangMessage trims the value and expands %n and %1.
    EXPECT_EQ(GetLangText(QStringLiteral("ApplicationName")), QStringLiteral("Corkhaven"));
    EXPECT_EQ(GetLangText(QStringLiteral("PleaseWait"), QStringLiteral("F_Wait")), QStringLiteral("Please wait..."));
    EXPECT_EQ(GetLangText(QStringLiteral("PleaseWait")), QString()); // not in CommonMessages
    EXPECT_EQ(GetLangText(QStringLiteral("ApplicationName"), QStringLiteral("NoSuchForm")), QString());
    EXPECT_EQ(GetLangMessage(QStringLiteral("Padded")), QStringLiteral("two blanks"));
    EXPECT_EQ(GetLangMessage(QStringLiteral("DatabaseFileNotFound"), {QStringLiteral("/data/cave.dat")}),
              QStringLiteral("The database /data/cave.dat cannot be found.\r\nCheck the folder."));
    EXPECT_TRUE(GetLangMessage(QStringLiteral("Missing")).isEmpty());
}

// Texts are read once and kept: every way the file can change is seen.
TEST_F(Languages, LookupsFollowTheFileWhenItChanges)
{
    globals().languageFile = QStringLiteral("Mine.ISL");
    const QString path = m_folder + QStringLiteral("Mine.ISL");
    // Every settled write gets this same timestamp, so the "seven" replacement has the same size
    // and modification time as "three". Only its contents differ.
    const QDateTime longAgo = QDateTime::currentDateTime().addSecs(-3600);
    // replace writes through QSaveFile, which renames a new file over the old one. Otherwise the
    // file is rewritten in place. settled backdates the modification time by an hour.
    const auto write = [&](const QByteArray& text, bool replace, bool settled) {
        if (replace) {
            QSaveFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit());
        } else {
            ASSERT_TRUE(test::writeFile(path, text));
        }
        if (settled) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite) &&
                        file.setFileTime(longAgo, QFileDevice::FileModificationTime));
        }
    };
    struct Change {
        const char* name;
        QByteArray text;
        bool replace;
        bool settled;
        const char* expected;
    };
    // "seven", "eight" and "forty" all have the same size, and the last two are written within the
    // same moment. The cached texts must still change each time, so neither size nor time alone
    // can decide whether to reread the file.
    const Change changes[] = {
        {"first read", "[CommonMessages]\nKey=one\n", false, true, "one"},
        {"written in place, longer", "[CommonMessages]\nKey=three\n", false, true, "three"},
        {"another file renamed over it, same size", "[CommonMessages]\nKey=seven\n", true, true, "seven"},
        {"written a moment ago, same size", "[CommonMessages]\nKey=eight\n", false, false, "eight"},
        {"and again within the same clock tick", "[CommonMessages]\nKey=forty\n", false, false, "forty"},
        {"section gone", "[Other]\nKey=eleven\n", false, true, ""},
    };
    for (const Change& c : changes) {
        write(c.text, c.replace, c.settled);
        EXPECT_EQ(GetLangText(QStringLiteral("Key")), QLatin1String(c.expected)) << c.name;
        // Keys and sections match without regard to case.
        EXPECT_EQ(GetLangText(QStringLiteral("kEY"), QStringLiteral("commonmessages")), QLatin1String(c.expected))
            << c.name;
    }
    ASSERT_TRUE(QFile::remove(path));
    // Once the file is removed, lookups give empty rather than the last cached text.
    EXPECT_EQ(GetLangText(QStringLiteral("Key")), QString());
}

TEST_F(Languages, BrokenLinesDoNotHideTheRest)
{
    globals().languageFile = QStringLiteral("English.ISL");
    // "Question" follows the line without '=' and the broken bytes, and "PleaseWait" follows the
    // unclosed header, yet both are still read.
    EXPECT_EQ(GetLangText(QStringLiteral("Question")), QStringLiteral("Delete %1?"));
    EXPECT_EQ(GetLangText(QStringLiteral("PleaseWait"), QStringLiteral("F_Wait")), QStringLiteral("Please wait..."));
    globals().languageCode = QStringLiteral("EN");
    // The code " en " is matched to "EN" after trimming and without regard to case, even though
    // the file's first bytes are the byte order mark.
    EXPECT_EQ(FindLanguageFile(), QStringLiteral("English.ISL")); // despite the byte order mark
}

TEST_F(Languages, BoxesShowTheTextOrElseTheKey)
{
    globals().languageFile = QStringLiteral("English.ISL");
    EXPECT_EQ(ShowLangMessage(48, QStringLiteral("DatabaseFileNotFound"), {QStringLiteral("/x/cave.dat")}), 2);
    EXPECT_EQ(ShowLangMessage(16, QStringLiteral("NoSuchKey")), 2);
    // The test's own comment gives the answers: 7 (No) by default, and 6 (Yes) once the answer
    // variable forces "yes".
    EXPECT_EQ(AskLangQuestion(QStringLiteral("Question"), {QStringLiteral("Pétrus")}), 7); // No is the default
    qputenv("CORKHAVEN_MSGBOX_ANSWER", "yes");
    EXPECT_EQ(AskLangQuestion(QStringLiteral("Question"), {QStringLiteral("Pétrus")}), 6);
    globals().languageFile.clear();
    ShowLangMessage(0, QStringLiteral("NoSuchKey"));
    // In the record, CR LF is written as a literal "\n" so each box stays on one line. A key with
    // no text shows the key itself, and a box is still recorded when no language file is set.
    EXPECT_EQ(boxes(),
              (QStringList{
                  QStringLiteral("DatabaseFileNotFound\tThe database /x/cave.dat cannot be found.\\nCheck the folder."),
                  QStringLiteral("NoSuchKey\tNoSuchKey"),
                  QStringLiteral("Question\tDelete Pétrus?"),
                  QStringLiteral("Question\tDelete Pétrus?"),
                  QStringLiteral("NoSuchKey\tNoSuchKey"),
              }));
}

// A text that the language file lacks (cut short, or no file at all) comes
// from the program folder's English file; the file's own description never.
TEST_F(Languages, MissingTextsShowInEnglishAndDamageIsTold)
{
    // Only Whole.ISL has the [EndOfFile] Complete=1 marker, so Cut.ISL counts as cut short. The
    // explicit length of 8 keeps the NUL byte at the start of Broken.ISL's non-text bytes.
    ASSERT_TRUE(test::writeFile(m_folder + QStringLiteral("Cut.ISL"),
                                "[Setup]\nLanguageInternationalCode=FR\n[CommonMessages]\nApplicationName=Cave\n"));
    ASSERT_TRUE(test::writeFile(m_folder + QStringLiteral("Whole.ISL"),
                                "[Setup]\nLanguageInternationalCode=FR\n[EndOfFile]\nComplete=1\n"));
    ASSERT_TRUE(test::writeFile(m_folder + QStringLiteral("Broken.ISL"), QByteArray("\0\xff\xfe[Set", 8)));
    // Both a cut file and no file at all fall back to the program folder's English.ISL for missing
    // texts. The Setup section is never taken from English, so the code is empty without a file
    // even though English.ISL has one.
    for (const QString& file : {QStringLiteral("Cut.ISL"), QString()}) {
        SCOPED_TRACE(file.toStdString());
        globals().languageFile = file;
        EXPECT_EQ(GetLangText(QStringLiteral("PleaseWait"), QStringLiteral("F_Wait")),
                  QStringLiteral("Please wait..."));
        EXPECT_EQ(GetLangText(QStringLiteral("NoSuchKey")), QString());
        EXPECT_EQ(GetLangText(QStringLiteral("LanguageInternationalCode"), QStringLiteral("Setup")),
                  file.isEmpty() ? QString() : QStringLiteral("FR"));
    }
    globals().languageFile = QStringLiteral("Cut.ISL");
    // A text the chosen file does hold wins over the English one.
    EXPECT_EQ(GetLangText(QStringLiteral("ApplicationName")), QStringLiteral("Cave")) << "the file's own text first";
    const struct {
        const char* file;
        LanguageFileState state;
    } states[] = {{"Whole.ISL", LanguageFileState::Whole},
                  {"Cut.ISL", LanguageFileState::CutShort},
                  {"Broken.ISL", LanguageFileState::Damaged},
                  {"Gone.ISL", LanguageFileState::Missing}};
    for (const auto& c : states)
        EXPECT_EQ(int(languageFileState(m_folder + QLatin1String(c.file))), int(c.state)) << c.file;
}

TEST_F(Languages, FirstFileInNameOrderWithTheCodeWins)
{
    // Files are tried in name order, so Aquitain.ISL wins over Francais.ISL. Codes are trimmed and
    // compared without regard to case, the lower-case .isl extension is found too, and a code with
    // no file gives an empty name.
    writeLanguageFile(QStringLiteral("Francais.ISL"), " fr ");
    writeLanguageFile(QStringLiteral("Aquitain.ISL"), "FR");
    writeLanguageFile(QStringLiteral("Zz.isl"), "DE");
    globals().languageCode = QStringLiteral("FR");
    EXPECT_EQ(FindLanguageFile(), QStringLiteral("Aquitain.ISL"));
    globals().languageCode = QStringLiteral("DE");
    EXPECT_EQ(FindLanguageFile(), QStringLiteral("Zz.isl"));
    globals().languageCode = QStringLiteral("IT");
    EXPECT_EQ(FindLanguageFile(), QString());
}

TEST_F(Languages, InitLanguageTakesSettingsThenSystemThenFiles)
{
    writeLanguageFile(QStringLiteral("Francais.ISL"), "FR");
    ASSERT_TRUE(test::writeFile(settings::settingsFilePath(), "[GlobalSettings]\r\nOther=1\r\n"));
    EXPECT_TRUE(InitLanguage()); // no Language key: "FR"
    EXPECT_EQ(globals().languageCode, QStringLiteral("FR"));
    EXPECT_EQ(globals().languageFile, QStringLiteral("Francais.ISL"));

    // An empty Language value, unlike a missing key, takes the system locale: FR when it is
    // French, otherwise EN.
    ASSERT_TRUE(test::writeFile(settings::settingsFilePath(), "[GlobalSettings]\r\nLanguage=\r\n"));
    InitLanguage();
    const bool french = GetLocaleLangAbbrev(QLocale::system()) == QLatin1String("FRA");
    EXPECT_EQ(globals().languageCode, french ? QStringLiteral("FR") : QStringLiteral("EN"));

    ASSERT_TRUE(
        test::writeFile(settings::settingsFilePath(), "[GlobalSettings]\r\nLanguage=IT\r\nLanguageFile=Mine.ISL\r\n"));
    EXPECT_TRUE(InitLanguage());
    EXPECT_EQ(globals().languageFile, QStringLiteral("Mine.ISL"));
    // Without LanguageFile and with no file for IT, InitLanguage returns false.
    ASSERT_TRUE(test::writeFile(settings::settingsFilePath(), "[GlobalSettings]\r\nLanguage=IT\r\n"));
    EXPECT_FALSE(InitLanguage());
}

TEST_F(Languages, SaveLanguageFileWritesTheFormSection)
{
    globals().languageFile = QStringLiteral("English.ISL");
    QWidget form;
    form.setObjectName(QStringLiteral("F_Wine"));
    auto* label = new QLabel(QStringLiteral(" Winery "), &form);
    label->setObjectName(QStringLiteral("lbl_Winery"));
    label->setToolTip(QStringLiteral("Name of the estate"));
    auto* check = new QCheckBox(QStringLiteral("In stock"), &form);
    check->setObjectName(QStringLiteral("cb_Stock"));
    auto* unnamed = new QPushButton(QStringLiteral("No name"), &form);
    Q_UNUSED(unnamed);
    auto* tool = new QToolButton(&form);
    tool->setObjectName(QStringLiteral("tb_Skip"));
    tool->setText(QStringLiteral("toolbar"));
    auto* tabs = new QTabWidget(&form);
    tabs->setObjectName(QStringLiteral("pc_Main"));
    tabs->addTab(new QWidget, QStringLiteral("General"));
    tabs->addTab(new QWidget, QStringLiteral("Tasting"));
    auto* action = new QAction(QStringLiteral("&Save"), &form);
    action->setObjectName(QStringLiteral("A_Save"));
    auto* withHint = new QAction(QStringLiteral("Print"), &form);
    withHint->setObjectName(QStringLiteral("A_Print"));
    withHint->setToolTip(QStringLiteral("Print the sheet"));
    ASSERT_TRUE(
        test::writeFile(m_folder + QStringLiteral("English.ISL"), kEnglish + "[F_Wine]\r\nOld.Caption=gone\r\n"));

    // Only named widgets are written, under the form's objectName. Captions are trimmed, tooltips
    // become .Hint entries, and tab pages become <name>_<index>.Caption. Actions are written too,
    // while the tool button and the unnamed push button are left out.
    EXPECT_TRUE(SaveLanguageFile(&form));
    const ini::IniFile file(m_folder + QStringLiteral("English.ISL"));
    const QString s = QStringLiteral("F_Wine");
    QStringList keys = file.keys(s);
    keys.sort();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("A_Print.Caption"), QStringLiteral("A_Print.Hint"),
                                 QStringLiteral("A_Save.Caption"), QStringLiteral("cb_Stock.Caption"),
                                 QStringLiteral("lbl_Winery.Caption"), QStringLiteral("lbl_Winery.Hint"),
                                 QStringLiteral("pc_Main_0.Caption"), QStringLiteral("pc_Main_1.Caption")}));
    EXPECT_EQ(file.readString(s, QStringLiteral("lbl_Winery.Caption"), QString()), QStringLiteral("Winery"));
    EXPECT_EQ(file.readString(s, QStringLiteral("pc_Main_1.Caption"), QString()), QStringLiteral("Tasting"));
    EXPECT_EQ(file.readString(s, QStringLiteral("A_Print.Hint"), QString()), QStringLiteral("Print the sheet"));
    // Sections other than the form's keep their contents.
    EXPECT_EQ(file.readString(QStringLiteral("F_Wait"), QStringLiteral("PleaseWait"), QString()),
              QStringLiteral("Please wait...")); // other sections untouched
}

// The translators' file on a full disk: the save answers false, the file
// keeps its old sections, and the translator is told which file was not written.
TEST_F(Languages, SaveLanguageFileOnAFullDiskKeepsTheFileAndSaysSo)
{
    // When the full-disk file system cannot be mounted, the test is skipped with FullDisk's
    // reason.
    test::FullDisk disk(m_folder + QStringLiteral("disk"));
    if (!disk.mounted())
        GTEST_SKIP() << disk.skipReason().toStdString();
    globals().applicationFolder = disk.path();
    globals().languageFile = QStringLiteral("English.ISL");
    ASSERT_TRUE(test::writeFile(disk.path() + QStringLiteral("English.ISL"), kEnglish));
    QWidget form;
    form.setObjectName(QStringLiteral("F_Wine"));
    auto* label = new QLabel(QStringLiteral("Winery"), &form);
    label->setObjectName(QStringLiteral("lbl_Winery"));
    // The disk is filled only after the language file is written, so only the save itself meets a
    // full disk.
    disk.fill();

    EXPECT_FALSE(SaveLanguageFile(&form));
    // The file is compared byte for byte, which shows the failed save left the old file untouched
    // rather than truncated.
    EXPECT_EQ(test::readFile(disk.path() + QStringLiteral("English.ISL")), kEnglish);
    const QStringList shown = boxes();
    // Exactly one box must appear, and it must be FileNotWritten.
    ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("FileNotWritten\t"))) << shown[0].toStdString();
}

TEST(LanguageComponents, ButtonTakesItsActionTextUnlessEmpty)
{
    QToolButton button;
    button.setText(QStringLiteral(" own "));
    button.setToolTip(QStringLiteral("own hint"));
    // The button's own text is trimmed. A default action's text replaces it, and an empty action
    // text falls back to the button's own text.
    EXPECT_EQ(GetComponentText(&button, QStringLiteral("caption")), QStringLiteral("own"));
    QAction action(QStringLiteral("From action"));
    button.setDefaultAction(&action);
    EXPECT_EQ(GetComponentText(&button, QStringLiteral("caption")), QStringLiteral("From action"));
    action.setText(QString());
    button.setText(QStringLiteral("own"));
    EXPECT_EQ(GetComponentText(&button, QStringLiteral("caption")), QStringLiteral("own"));
}

TEST(FileDialogFilter, WindowsPairsBecomeQtFilters)
{
    // Each "label|patterns" pair becomes "label (patterns)", with ';' replaced by spaces, and
    // pairs are joined by ";;". A label that already ends in its pattern in parentheses, as in
    // "All files (*.*)", is kept without repeating it.
    EXPECT_EQ(convertDialogFilter(QStringLiteral("Pictures|*.jpg;*.bmp|All files (*.*)|*.*")),
              QStringLiteral("Pictures (*.jpg *.bmp);;All files (*.*)"));
    EXPECT_EQ(convertDialogFilter(QStringLiteral("Grid layouts|*.grd")), QStringLiteral("Grid layouts (*.grd)"));
}
