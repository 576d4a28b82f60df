// The wine sheet's stored event code on print: the drinking advice it writes
// under the drink-window years, and code that cannot be used.
#include "WineSheetCode.h"
#include "ReportLibraryTest.h"
#include "WineSheet.h"
#include "qsCodeModule.h"
#include "qsScriptFile.h"

#include "DM_Report.h"
#include "TestSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using cave::qs::TqsCodeModule;
using cave::qs::TqsProgram;

class WineSheetCode : public cave::test::ReportLibraryTest {
  protected:
    // The advice printed: the texts of the three advice labels, empty ones left out.
    QStringList advice(int n) const
    {
        QStringList shown;
        for (const char* label : {"DrinkAdviceYoung", "DrinkAdviceReady", "DrinkAdvicePast"})
            shown << itemTexts("rep_winesheet", label, n);
        shown.removeAll(QString());
        return shown;
    }
};

QString year(int offset)
{
    return QString::number(QDate::currentDate().year() + offset);
}

TEST_F(WineSheetCode, TheAdviceFollowsTheDrinkWindowOfEachWine)
{
    struct Case {
        QString start, end; // years of wine 1; wine 2 has none
        QString advice;
    };
    const Case cases[] = {
        {year(3), year(12), "Too young: keep it until " + year(3)},
        {year(-2), year(2), "Ready to drink"},
        {year(0), year(0), "Ready to drink"},
        {year(-12), year(-1), "Past its window: drink it soon"},
        {"NULL", year(5), "Ready to drink"},
        {year(-5), "NULL", "Ready to drink"},
        {"NULL", "NULL", ""},
    };
    exec({"UPDATE VINS SET VIN_BOIRE_DEBUT = NULL, VIN_BOIRE_FIN = NULL WHERE VIN_IDX = 2"});
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE((c.start + " " + c.end).toStdString());
        exec({QString("UPDATE VINS SET VIN_BOIRE_DEBUT = %1, VIN_BOIRE_FIN = %2 WHERE VIN_IDX = 1")
                  .arg(c.start, c.end)});
        auto call = callOf("rep_winesheet");
        call.where = "VIN_IDX IN (1, 2)";
        ASSERT_TRUE(run(call)) << boxes().join("\n").toStdString();
        ++n;
        // Wine 2 never inherits wine 1's years, whichever prints first.
        EXPECT_EQ(advice(n), c.advice.isEmpty() ? QStringList() : QStringList{c.advice});
        const QString text = pdfText("rep_winesheet", n);
        if (!c.advice.isEmpty()) {
            EXPECT_TRUE(text.contains(c.advice)) << text.toStdString();
        }
        for (const char* word : {"Too young", "Ready to drink", "Past its window"}) {
            if (!c.advice.startsWith(word)) {
                EXPECT_FALSE(text.contains(word)) << word;
            }
        }
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}

TEST_F(WineSheetCode, TheAdvicePrintsInTheSheetsLanguage)
{
    exec({"UPDATE VINS SET VIN_BOIRE_DEBUT = NULL, VIN_BOIRE_FIN = NULL WHERE VIN_IDX = 2",
          QString("UPDATE VINS SET VIN_BOIRE_DEBUT = %1, VIN_BOIRE_FIN = %2 WHERE VIN_IDX = 1").arg(year(4), year(9))});
    auto call = callOf("rep_winesheet", "FR");
    call.where = "VIN_IDX IN (1, 2)";
    ASSERT_TRUE(run(call)) << boxes().join("\n").toStdString();
    EXPECT_EQ(advice(1), QStringList{"Trop jeune : à garder jusqu'en " + year(4)});
    EXPECT_FALSE(pdfText("rep_winesheet", 1).contains("Too young"));
}

// A code stream written by the module: global programs and the handler of TxtDrinkTo's text.
QString stream(const QList<QByteArray>& globals, const QByteArray& handler)
{
    TqsCodeModule module;
    for (const QByteArray& global : globals) {
        auto* program = new TqsProgram;
        program->setChildTypeValue(cave::qs::child::GlobalProgram);
        program->SetSource(global);
        module.AddProgram(program);
    }
    cave::qs::TqsEventHandler* h = module.CreateEventHandler("TxtDrinkTo", "OnGetText");
    h->SetSource(handler);
    return QString::fromLatin1(module.programStream().toBase64());
}

QString stream(const QByteArray& global, const QByteArray& handler)
{
    return stream(QList<QByteArray>{global}, handler);
}

// The handler of TxtDrinkTo's text with `body` between begin and end.
QByteArray handlerWith(const QByteArray& vars, const QByteArray& body)
{
    return "procedure TxtDrinkToOnGetText(var Text: String);\r\n" +
           (vars.isEmpty() ? QByteArray() : "var " + vars + "\r\n") + "begin\r\n" + body + "\r\nend;";
}

// Prints wine 1 through the wine sheet's entry with `code` attached within `run`'s limits.
class ScriptedSheet : public WineSheetCode {
  protected:
    void SetUp() override
    {
        WineSheetCode::SetUp();
        exec({"UPDATE VINS SET VIN_BOIRE_FIN = 2030 WHERE VIN_IDX = 1"}); // TxtDrinkTo prints
    }
    bool print(const QString& code, const cave::scriptrt::ScriptRun& run = {})
    {
        auto call = callOf("rep_winesheet");
        call.where = "VIN_IDX = 1";
        if (!m_reports.isEmpty())
            call.reportsFolder = m_reports;
        const QByteArray block = cave::reports::reportBlock(call);
        return cave::reports::runWineSheet(nullptr, block.constData(), "rep_winesheet",
                                           [&](cave::reports::TDM_Report& dm) {
                                               dm.qlReportbase().setCodeModule({{"ProgramStream", code}});
                                               cave::reports::attachWineSheetCodeWithin(dm, run);
                                           });
    }
    // The boxes shown since the last call.
    QStringList takeBoxes()
    {
        const QStringList shown = boxes();
        cave::test::writeFile(boxFile(), {});
        return shown;
    }
    QString m_reports; // the program folder's Reports folder ("" for the built one)
};

TEST_F(WineSheetCode, CodeThatCannotBeUsedAnswersFalseWithTheErrorShown)
{
    const QByteArray global = "function Twice(N: Integer): Integer;\r\nbegin\r\n  Result := N * 2;\r\nend;";
    const QByteArray handler = "procedure TxtDrinkToOnGetText(var Text: String);\r\nbegin\r\n  Text := "
                               "IntToStr(Twice(StrToIntDef(Text, 0)));\r\nend;";
    struct Case {
        const char* name;
        QString code;
        QString box; // the start of the box's key (line breaks written as \\n)
    };
    const Case cases[] = {
        {"global",
         stream("function Twice(N: Integer): Integer;\r\nbegin\r\n  Result := N * 2\r\n  Result := 1;\r\nend;",
                handler),
         "Could not compile program: Twice\\nLine 4, column 3: Expected: "},
        {"handler",
         stream(global,
                "procedure TxtDrinkToOnGetText(var Text: String);\r\nbegin\r\n  Text := 'a'\r\n  Text := 'b';\r\nend;"),
         "Could not compile program: TxtDrinkToOnGetText\\nLine 4, column 3: Expected: "},
        {"unreadable", QString::fromLatin1(QByteArray("\x01\x06\x03TqX\x01x\x63").toBase64()),
         "The report template :/rep_winesheet/rep_winesheet.rtm cannot be loaded:"},
    };
    auto call = callOf("rep_winesheet");
    call.where = "VIN_IDX = 1";
    const QByteArray block = cave::reports::reportBlock(call);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto attach = [&c](cave::reports::TDM_Report& dm) {
            dm.qlReportbase().setCodeModule({{"ProgramStream", c.code}});
            cave::reports::attachWineSheetCode(dm);
        };
        EXPECT_FALSE(cave::reports::runWineSheet(nullptr, block.constData(), "rep_winesheet", attach));
        EXPECT_EQ(pdfCount(), 0);
        const QStringList shown = boxes();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().startsWith(c.box)) << shown.first().toStdString();
        cave::test::writeFile(boxFile(), {});
    }
    // The same calls with code that compiles print the sheet.
    const auto sound = [&](cave::reports::TDM_Report& dm) {
        dm.qlReportbase().setCodeModule({{"ProgramStream", stream(global, handler)}});
        cave::reports::attachWineSheetCode(dm);
    };
    exec({"UPDATE VINS SET VIN_BOIRE_FIN = 2030 WHERE VIN_IDX = 1"});
    EXPECT_TRUE(cave::reports::runWineSheet(nullptr, block.constData(), "rep_winesheet", sound));
    EXPECT_EQ(itemTexts("rep_winesheet", "TxtDrinkTo"), QStringList{"4060"});
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}

} // namespace

namespace {

TEST_F(ScriptedSheet, CodeReadsAndWritesOnlyWhereTheFileRulesAllow)
{
    // A program folder of its own, with the language files of the built one.
    const QString app = cave::test::makeTempFolder(QStringLiteral("app")) + QLatin1Char('/');
    for (const QString& f : QDir(cave::test::appFolder()).entryList({QStringLiteral("*.ISL")}, QDir::Files))
        QFile::link(cave::test::appFolder() + f, app + f);
    m_reports = app + QStringLiteral("Reports/");
    const QString images = app + QStringLiteral("Images/");
    const QString data = m_folder;
    const QString own = data + QStringLiteral("Scripts/");
    const QString outside = cave::test::makeTempFolder(QStringLiteral("outside")) + QLatin1Char('/');
    QTemporaryDir tempFolder(QDir::tempPath() + QStringLiteral("/script-temp-XXXXXX"));
    const QString temp = tempFolder.path() + QLatin1Char('/');
    for (const QString& folder : {m_reports, images, own})
        QDir().mkpath(folder);
    const QMap<QString, QByteArray> files{
        {data + "settings.ini", "[KnowledgeBase]\nPassword=secret\n"},
        {data + "notes.txt", "data notes\n"},
        {app + "notes.txt", "program notes\n"},
        {m_reports + "x.so", "\x7f"
                             "ELF library\n"},
        {m_reports + "x.rtm", "{\"format\": 1}\n"},
        {m_reports + "notes.txt", "report notes\n"},
        {images + "caption.txt", "image caption\n"},
        {own + "in.txt", "own notes\n"},
        {own + "old.ini", "[Old]\n"},
        {temp + "in.txt", "temp notes\n"},
    };
    for (auto it = files.begin(); it != files.end(); ++it)
        ASSERT_TRUE(cave::test::writeFile(it.key(), it.value()));
    ASSERT_TRUE(QFile::link(outside + "new.txt", own + "dangling.txt")); // leads nowhere yet
    ASSERT_TRUE(QFile::link(data + "settings.ini", own + "settings.txt"));

    const struct {
        bool write;
        QString path;
        const char* shown; // what TxtDrinkTo prints when it is allowed ("" when refused)
    } cases[] = {
        {true, data + "cave.dat", ""},
        {true, data + "settings.ini", ""},
        {true, data + "notes.txt", ""},
        {true, app + "notes.txt", ""},
        {true, m_reports + "x.so", ""},
        {true, m_reports + "x.rtm", ""},
        {true, m_reports + "notes.txt", ""},
        {true, images + "caption.txt", ""},
        {true, own + "dangling.txt", ""},
        {true, own + "settings.txt", ""},
        {true, own + "old.ini", ""},
        {true, own + "../cave.dat", ""},
        {true, own + "out.txt", "done"},
        {true, temp + "out.txt", "done"},
        {false, data + "settings.ini", ""},
        {false, data + "cave.dat", ""},
        {false, app + "notes.txt", ""},
        {false, m_reports + "x.rtm", ""},
        {false, m_reports + "x.so", ""},
        {false, own + "settings.txt", ""},
        {false, own + "dangling.txt", ""},
        {false, m_reports + "notes.txt", "report notes"},
        {false, images + "caption.txt", "image caption"},
        {false, own + "in.txt", "own notes"},
        {false, temp + "in.txt", "temp notes"},
    };
    int printed = 0;
    for (const auto& c : cases) {
        const QByteArray path = c.path.toUtf8();
        SCOPED_TRACE((c.write ? "write " : "read ") + c.path.toStdString());
        const QByteArray body =
            c.write ? "  S := TStringList.Create;\r\n  S.Add('written by a report');\r\n  S.SaveToFile('" + path +
                          "');\r\n  Text := 'done';"
                    : "  S := TStringList.Create;\r\n  S.LoadFromFile('" + path + "');\r\n  Text := Trim(S.Text);";
        const bool answer = print(stream(QList<QByteArray>(), handlerWith("S: TStringList;", body)));
        const QStringList shown = takeBoxes();
        if (*c.shown) {
            EXPECT_TRUE(answer) << shown.join("\n").toStdString();
            EXPECT_EQ(itemTexts("rep_winesheet", "TxtDrinkTo", ++printed), QStringList{c.shown});
            if (c.write) {
                EXPECT_EQ(cave::test::readFile(c.path), "written by a report\r\n");
            }
        } else {
            EXPECT_FALSE(answer);
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(
                shown.first().startsWith("Could not run program: TxtDrinkToOnGetText\\nFile access denied: " + c.path))
                << shown.first().toStdString();
        }
        EXPECT_EQ(pdfCount(), printed);
    }
    // Nothing refused was written: every file as it was, the link's target never made, the
    // cellar still a database.
    for (auto it = files.begin(); it != files.end(); ++it)
        EXPECT_EQ(cave::test::readFile(it.key()), it.value()) << it.key().toStdString();
    EXPECT_FALSE(QFileInfo::exists(outside + "new.txt"));
    EXPECT_FALSE(QFileInfo::exists(data + "Scripts/../out.txt"));
    EXPECT_FALSE(cave::test::readFile(databasePath()).startsWith("written"));
    EXPECT_GT(scalar("SELECT COUNT(*) FROM VINS").toInt(), 0);
}

TEST_F(ScriptedSheet, EachLimitOfARunEndsItWithAMessageAndThePrintAnswersFalse)
{
    const QByteArray text32MB = "  T := 'x';\r\n  for I := 1 to 25 do\r\n    T := T + T;\r\n";
    cave::scriptrt::ScriptRun quick;
    quick.maxMilliseconds = 1500;
    const struct {
        const char* name;
        QByteArray vars;
        QByteArray body;
        cave::scriptrt::ScriptRun run;
        const char* message;
    } cases[] = {
        {"3 million string lists",
         "S: TStringList; I: Integer;",
         "  for I := 1 to 3000000 do\r\n    S := TStringList.Create;",
         {},
         "Object limit reached: the code made more than 100000 objects"},
        {"a list of 1 MB lines",
         "S: TStringList; T: String; I: Integer;",
         "  T := 'x';\r\n  for I := 1 to 20 do\r\n    T := T + T;\r\n  S := TStringList.Create;\r\n"
         "  for I := 1 to 100000 do\r\n    S.Add(T);",
         {},
         "Memory limit reached: the code's strings and lists take more than 256 MB"},
        {"copying a 32 MB string for ever",
         "T, U: String; I: Integer;",
         text32MB + "  while True do\r\n    U := Copy(T, 1, Length(T));",
         {},
         "Memory limit reached: the code's strings and lists take more than 256 MB"},
        {"searching a 32 MB string for ever", "T: String; I: Integer;",
         text32MB + "  while True do\r\n    I := Pos('y', T);", quick,
         "Time limit reached: the code ran for more than 1.5 seconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(print(stream(QList<QByteArray>(), handlerWith(c.vars, c.body)), c.run));
        const QStringList shown = takeBoxes();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first().section('\t', 0, 0).toStdString(),
                  std::string("Could not run program: TxtDrinkToOnGetText\\n") + c.message);
        EXPECT_EQ(pdfCount(), 0);
    }
    // Nothing of those runs is left to count against the next one.
    EXPECT_TRUE(
        print(stream(QList<QByteArray>(),
                     handlerWith("S: TStringList; I: Integer;",
                                 "  for I := 1 to 1000 do\r\n    S := TStringList.Create;\r\n  Text := 'ok';"))));
    EXPECT_EQ(itemTexts("rep_winesheet", "TxtDrinkTo"), QStringList{"ok"});
}

TEST_F(ScriptedSheet, ShowMessageOpensTheProgramsBoxWhilePrinting)
{
    EXPECT_TRUE(print(stream(QList<QByteArray>(), handlerWith({}, "  ShowMessage('Drink before ' + Text);\r\n"
                                                                  "  MessageBeep;\r\n  Text := 'shown';"))));
    EXPECT_EQ(takeBoxes(), QStringList{"ScriptMessage\tDrink before 2030"});
    EXPECT_EQ(itemTexts("rep_winesheet", "TxtDrinkTo"), QStringList{"shown"});
}

TEST_F(ScriptedSheet, GlobalFunctionsCallThemselvesAndEachOther)
{
    // The functions of the runner's sample (Fact, IsEven calling IsOdd declared after it).
    cave::qs::TqsScriptFile sample;
    sample.load(
        cave::test::readFile(cave::test::sourceFolder() + QStringLiteral("scripting/tools/samples/recursion.qsp")));
    QList<QByteArray> globals;
    for (int i = 0; i < sample.programCount(); ++i) {
        if (sample.program(i)->ProgramName != "Main")
            globals << sample.program(i)->GetSource();
    }
    // The drink-to box holds a dozen characters: Fact(5), then E when 10 is even and O when 7 is odd.
    const QByteArray body = "  Text := IntToStr(Fact(5));\r\n"
                            "  if IsEven(10) then Text := Text + ' E';\r\n"
                            "  if IsOdd(7) then Text := Text + ' O';";
    ASSERT_TRUE(print(stream(globals, handlerWith({}, body)))) << takeBoxes().join("\n").toStdString();
    EXPECT_EQ(itemTexts("rep_winesheet", "TxtDrinkTo"), QStringList{"120 E O"});
}

} // namespace
