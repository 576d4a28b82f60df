// The wine sheet's stored event code on print: the drinking advice it writes
// under the drink-window years, and code that cannot be used.
#include "WineSheetCode.h"
#include "ReportLibraryTest.h"
#include "WineSheet.h"
#include "qsCodeModule.h"
#include "qsScriptFile.h"

#include "DM_Report.h"
#include "FullDisk.h"
#include "PeakMemory.h"
#include "ScriptSources.h"
#include "Settings.h"
#include "TestSupport.h"
#include "UserSteps.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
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

// A code stream written by the module: global programs (and variables) and the handler of
// TxtDrinkTo's text.
QString stream(const QList<QByteArray>& globals, const QByteArray& handler)
{
    TqsCodeModule module;
    for (const QByteArray& global : globals) {
        // "procedure Vars" declares the global variables.
        const bool vars = global.startsWith("procedure Vars;");
        TqsProgram* program = vars ? new cave::qs::TqsVarProgram : new TqsProgram;
        if (!vars)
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
    // The system's temporary folder is closed; the code has a private one in it.
    QTemporaryDir systemTempFolder(QDir::tempPath() + QStringLiteral("/script-temp-XXXXXX"));
    const QString systemTemp = systemTempFolder.path() + QLatin1Char('/');
    cave::scriptrt::ScriptFolders withTemp;
    withTemp.temp = QDir::tempPath();
    const QString temp = withTemp.scriptTemp();
    // The label pictures folder set to the home folder (a fake one).
    const QString home = cave::test::makeTempFolder(QStringLiteral("home")) + QLatin1Char('/');
    const QByteArray realHome = qgetenv("HOME");
    qputenv("HOME", home.toUtf8());
    ASSERT_TRUE(
        cave::settings::IniWriteString(QStringLiteral("GlobalSettings"), QStringLiteral("LabelsPicturePath"), home));
    for (const QString& folder : {m_reports, images, own, temp, home + ".ssh/"})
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
        {systemTemp + "in.txt", "system temp notes\n"},
        {home + ".ssh/id_rsa", "PRIVATE KEY\n"},
        {home + "notes.txt", "home notes\n"},
        {home + "label.png", "label picture\n"},
    };
    for (auto it = files.begin(); it != files.end(); ++it)
        ASSERT_TRUE(cave::test::writeFile(it.key(), it.value()));
    ASSERT_TRUE(QFile::link(outside + "new.txt", own + "dangling.txt")); // leads nowhere yet
    ASSERT_TRUE(QFile::link(data + "settings.ini", own + "settings.txt"));

    // Names with control characters, written as QSP expressions, and as a refusal shows them.
    const QString nul = own + "n.dat' + Chr(0) + '.txt";
    const QString lineFeed = own + "a' + Chr(10) + 'b.txt";
    const QString escape = own + "e' + Chr(27) + '.txt";
    const QString del = own + "d' + Chr(127) + '.txt";
    const struct {
        bool write;
        QString path;
        const char* shown; // what TxtDrinkTo prints when it is allowed ("" when refused)
        QString denied;    // the name the refusal shows ("": the path)
    } cases[] = {
        {true, data + "cave.dat", "", {}},
        {true, data + "settings.ini", "", {}},
        {true, data + "notes.txt", "", {}},
        {true, app + "notes.txt", "", {}},
        {true, m_reports + "x.so", "", {}},
        {true, m_reports + "x.rtm", "", {}},
        {true, m_reports + "notes.txt", "", {}},
        {true, images + "caption.txt", "", {}},
        {true, own + "dangling.txt", "", {}},
        {true, own + "settings.txt", "", {}},
        {true, own + "old.ini", "", {}},
        {true, own + "../cave.dat", "", {}},
        {true, own + "out.txt", "done", {}},
        {true, temp + "out.txt", "done", {}},
        {true, systemTemp + "out.txt", "", {}},
        {true, nul, "", own + "n.dat#0.txt"},
        {true, lineFeed, "", own + "a#10b.txt"},
        {true, escape, "", own + "e#27.txt"},
        {true, del, "", own + "d#127.txt"},
        {true, home + "label.png", "", {}},
        {false, data + "settings.ini", "", {}},
        {false, data + "cave.dat", "", {}},
        {false, app + "notes.txt", "", {}},
        {false, m_reports + "x.rtm", "", {}},
        {false, m_reports + "x.so", "", {}},
        {false, own + "settings.txt", "", {}},
        {false, own + "dangling.txt", "", {}},
        {false, m_reports + "notes.txt", "report notes", {}},
        {false, images + "caption.txt", "image caption", {}},
        {false, own + "in.txt", "own notes", {}},
        {false, temp + "in.txt", "temp notes", {}},
        {false, systemTemp + "in.txt", "", {}},
        {false, nul, "", own + "n.dat#0.txt"},
        {false, home + ".ssh/id_rsa", "", {}},
        {false, home + "notes.txt", "", {}},
        {false, home + "label.png", "label picture", {}},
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
            const QString denied = c.denied.isEmpty() ? c.path : c.denied;
            EXPECT_TRUE(
                shown.first().startsWith("Could not run program: TxtDrinkToOnGetText\\nFile access denied: " + denied))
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
    // No name cut at its control character was made.
    for (const char* name : {"n.dat", "a", "e", "d"})
        EXPECT_FALSE(QFileInfo::exists(own + name)) << name;
    // The private temporary folder is open to nobody else.
    EXPECT_EQ(QFileInfo(temp).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::remove(temp + "in.txt");
    QFile::remove(temp + "out.txt");
    cave::settings::IniWriteString(QStringLiteral("GlobalSettings"), QStringLiteral("LabelsPicturePath"), QString());
    qputenv("HOME", realHome);
}

// Code that a limit of its run ends: its globals, the variables and body of the handler of
// TxtDrinkTo's text, the run's limits, and the run error the box shows.
struct LimitCase {
    const char* name;
    QList<QByteArray> globals;
    QByteArray vars;
    QByteArray body;
    cave::scriptrt::ScriptRun run;
    QString message;
};

// What the limits of a run count, each through a real print: code past a limit ends as a run
// error with the print answering False; honest code runs to the end. Limits are set low
// where the engine lets a caller set them, so that each case takes a moment.
TEST_F(ScriptedSheet, EachLimitOfARunEndsItWithAMessageAndThePrintAnswersFalse)
{
    const QByteArray text32MB = "  T := 'x';\r\n  for I := 1 to 25 do\r\n    T := T + T;\r\n";
    const QByteArray text4MB = "  T := 'x';\r\n  for I := 1 to 22 do\r\n    T := T + T;\r\n";
    const QByteArray own = (m_folder + QStringLiteral("Scripts/")).toUtf8();
    cave::scriptrt::ScriptRun quick;
    quick.maxMilliseconds = 1500;
    cave::scriptrt::ScriptRun small;
    small.maxBytes = 32 * 1024 * 1024;
    cave::scriptrt::ScriptRun fewWrites;
    fewWrites.maxWrittenBytes = 256 * 1024;
    cave::scriptrt::ScriptRun smallFolder;
    smallFolder.maxFolderBytes = 256 * 1024;
    // A 64 KB list written again and again to files of the code's own folder.
    const QByteArray writes =
        "  T := 'x';\r\n  for I := 1 to 16 do\r\n    T := T + T;\r\n  S := TStringList.Create;\r\n"
        "  S.Add(T);\r\n  for I := 1 to 1000 do\r\n    S.SaveToFile('" +
        own + "f' + IntToStr(I) + '.txt');";
    const QByteArray deep = "function Deep(N: Integer; S: String): Integer;\r\nvar U: String;\r\nbegin\r\n"
                            "  U := Copy(S, 2, Length(S));\r\n"
                            "  if N > 0 then Result := Deep(N - 1, S) + 1 else Result := 0;\r\nend;";
    const LimitCase cases[] = {
        {"3 million string lists",
         {},
         "S: TStringList; I: Integer;",
         "  for I := 1 to 3000000 do\r\n    S := TStringList.Create;",
         {},
         "Object limit reached: the code made more than 100000 objects"},
        {"a list of 1 MB lines",
         {},
         "S: TStringList; T: String; I: Integer;",
         "  T := 'x';\r\n  for I := 1 to 20 do\r\n    T := T + T;\r\n  S := TStringList.Create;\r\n"
         "  for I := 1 to 100000 do\r\n    S.Add(T);",
         {},
         "Memory limit reached: the code's strings and lists take more than 256 MB"},
        {"copies of a 4 MB string kept in variables",
         {},
         "T, A, B, C, D, E, F, G, H: String; I: Integer;",
         text4MB + "  A := Copy(T, 2, Length(T));\r\n  B := Copy(T, 3, Length(T));\r\n  C := A + B;\r\n"
                   "  D := C + C;\r\n  E := D + 'e';\r\n  F := E + 'f';\r\n  G := F + 'g';\r\n  H := G + 'h';",
         small,
         "Memory limit reached: the code's strings and lists take more than 32 MB"},
        {"a copy of a 4 MB string in every frame of a recursion",
         {deep},
         "T: String; I: Integer;",
         text4MB + "  Text := IntToStr(Deep(150, T));",
         small,
         "Memory limit reached: the code's strings and lists take more than 32 MB"},
        {"files written past the run's limit",
         {},
         "S: TStringList; T: String; I: Integer;",
         writes,
         fewWrites,
         "Write limit reached: the code's files take more than 0.25 MB"},
        {"files written past what the folder may hold",
         {},
         "S: TStringList; T: String; I: Integer;",
         writes,
         smallFolder,
         "Write limit reached: the folder " + QString::fromUtf8(own)},
        {"copying a 32 MB string for ever",
         {},
         "T, U: String; I: Integer;",
         text32MB + "  while True do\r\n    U := Copy(T, 1, Length(T));",
         quick,
         "Time limit reached: the code ran for more than 1.5 seconds"},
        {"searching a 32 MB string for ever",
         {},
         "T: String; I: Integer;",
         text32MB + "  while True do\r\n    I := Pos('y', T);",
         quick,
         "Time limit reached: the code ran for more than 1.5 seconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(print(stream(c.globals, handlerWith(c.vars, c.body)), c.run));
        const QStringList shown = takeBoxes();
        ASSERT_EQ(shown.size(), 1);
        const QString prefix = "Could not run program: TxtDrinkToOnGetText\\n" + c.message;
        EXPECT_TRUE(shown.first().section('\t', 0, 0).startsWith(prefix)) << shown.first().toStdString();
        EXPECT_EQ(pdfCount(), 0);
    }
    // The refused writes left nothing behind them: every file written is whole.
    for (const QFileInfo& f : QDir(QString::fromUtf8(own)).entryInfoList(QDir::Files))
        EXPECT_EQ(f.size(), 65538) << f.fileName().toStdString();
    // Nothing of those runs is left to count against the next one.
    EXPECT_TRUE(
        print(stream(QList<QByteArray>(),
                     handlerWith("S: TStringList; I: Integer;",
                                 "  for I := 1 to 1000 do\r\n    S := TStringList.Create;\r\n  Text := 'ok';"))));
    EXPECT_EQ(itemTexts("rep_winesheet", "TxtDrinkTo"), QStringList{"ok"});
}

// Routes by which code once took far more than its limits, each through a real print: the run
// ends at its limit with its message, the print answers False, and the program grows by no
// more than the limit and the margin of the process watch (and what a print takes itself).

bool processWatched()
{
#if defined(__SANITIZE_ADDRESS__)
    return false; // the sanitizer's heap keeps what is freed: the watch and peaks say nothing then
#else
    return true;
#endif
}

TEST_F(ScriptedSheet, EveryRouteEndsAtItsLimitWithinItsMemory)
{
    const QByteArray own = (m_folder + QStringLiteral("Scripts/")).toUtf8();
    // A picture of 100 MB of pixels in a file of a few hundred KB.
    {
        QImage picture(5000, 5000, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QDir().mkpath(QString::fromUtf8(own));
        ASSERT_TRUE(picture.save(QString::fromUtf8(own) + QStringLiteral("wide.png")));
    }
    const QByteArray lines8MB = "  T := 'abc' + Chr(10);\r\n  for I := 1 to 21 do\r\n    T := T + T;\r\n";
    const QByteArray zeros8MB = "  T := '0';\r\n  for I := 1 to 23 do\r\n    T := T + T;\r\n";
    // Texts written into the report's labels: the report holds them, no count of the code does.
    QByteArray captions = "  T := 'x';\r\n  for I := 1 to 23 do\r\n    T := T + T;\r\n";
    for (const char* label : {"WineYear", "Stock", "DrinkFromYear", "DrinkTo", "CurrentValue", "TotalValue",
                              "AverageValue", "MinimumAlarm", "Country", "Region", "Appellation", "Classification"})
        captions += "  " + QByteArray(label) + ".Caption := T;\r\n";
    cave::scriptrt::ScriptRun limits;
    limits.maxBytes = 24 * 1024 * 1024;
    limits.maxMilliseconds = 2000;
    cave::scriptrt::ScriptRun shortTime = limits;
    shortTime.maxMilliseconds = 20;
    const QString memory = "Memory limit reached: the code's strings and lists take more than 24 MB";
    const LimitCase cases[] = {
        {"a text split into a list",
         {},
         "S: TStringList; T: String; I: Integer;",
         lines8MB + "  S := TStringList.Create;\r\n  S.Text := T;",
         limits,
         memory},
        // 8 MB written in lines of 1 MB, read back as 2 million lines.
        {"a file the run wrote read into a list",
         {},
         "S: TStringList; T: String; I: Integer;",
         "  T := 'abc' + Chr(10);\r\n  for I := 1 to 18 do\r\n    T := T + T;\r\n  S := TStringList.Create;\r\n"
         "  for I := 1 to 8 do\r\n    S.Add(T);\r\n  T := '';\r\n  S.SaveToFile('" +
             own + "lines.txt');\r\n  S.Clear;\r\n  S.LoadFromFile('" + own + "lines.txt');",
         limits,
         memory},
        {"a number pattern",
         {},
         "T: String; I: Integer;",
         zeros8MB + "  T := T + ',';\r\n  Text := FormatFloat(T, 1);",
         limits,
         memory},
        {"a date pattern",
         {},
         "T: String; I: Integer;",
         "  T := 'c';\r\n  for I := 1 to 20 do\r\n    T := T + T;\r\n  Text := FormatDateTime(T, 45000.5);",
         limits,
         memory},
        {"an edit mask", {}, "T: String; I: Integer;", zeros8MB + "  Text := FormatMaskText(T, '');", limits, memory},
        // 10 MB in the handler's Text: the report's copy of it passes the limit.
        {"the text handed to the report",
         {},
         "I: Integer;",
         "  Text := 'x';\r\n  for I := 1 to 23 do\r\n    Text := Text + Text;\r\n"
         "  Text := Text + Copy(Text, 1, 2097152);",
         limits,
         memory},
        {"frames of many locals",
         {cave::test::manyLocalsFunction(20000)},
         "",
         "  Text := IntToStr(Deep(199));",
         limits,
         memory},
        {"a sorted list filled at once",
         {},
         "S: TStringList; T: String; I: Integer;",
         "  S := TStringList.Create;\r\n  S.Sorted := True;\r\n  T := '';\r\n  for I := 1 to 400000 do\r\n"
         "    T := T + IntToStr((I * 7) mod 400000) + Chr(10);\r\n  S.Text := T;",
         limits,
         memory},
        {"a picture read from a file",
         {},
         "P: TPicture;",
         "  P := TPicture.Create;\r\n  P.LoadFromFile('" + own + "wide.png');",
         limits,
         memory},
        {"texts written into the report's labels",
         {},
         "T: String; I: Integer;",
         captions,
         limits,
         "Memory limit reached: the code made the program grow by more than 88 MB"},
        {"compiling many locals",
         {cave::test::manyLocalsFunction(110000)},
         "",
         "  Text := IntToStr(Deep(0));",
         shortTime,
         "Time limit reached: the code ran for more than 0.02 seconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool watchOnly = c.message.contains("grow"); // no count sees it: the process watch ends it
        if (watchOnly && !processWatched())
            continue;
        const QString code = stream(c.globals, handlerWith(c.vars, c.body));
        const cave::test::PeakWatch watch;
        EXPECT_FALSE(print(code, c.run));
        const double grown = watch.growthMegabytes();
        const QStringList shown = takeBoxes();
        EXPECT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.value(0).contains(c.message)) << shown.join("\n").toStdString();
        EXPECT_EQ(pdfCount(), 0);
        // The limit (and the watch's margin where only the watch sees what grows), and what a
        // print takes itself.
        if (watch.available() && processWatched()) {
            EXPECT_LT(grown, 24 + (watchOnly ? 64 : 0) + 40);
        }
    }
}

// Code that a limit must not stop: it prints what it computed.
TEST_F(ScriptedSheet, HonestCodeRunsToTheEndWithinTheLimits)
{
    // Global functions that each call the last one.
    QList<QByteArray> functions;
    for (int i = 0; i < 4999; ++i)
        functions << "function F" + QByteArray::number(i) +
                         "(X: Integer): Integer;\r\nbegin\r\n  Result := F4999(X) + " + QByteArray::number(i) +
                         ";\r\nend;";
    functions << "function F4999(X: Integer): Integer;\r\nbegin\r\n  Result := X;\r\nend;";
    QByteArray calls = "  N := Len(T)";
    for (int i = 1; i < 30; ++i)
        calls += " + Len(T)";
    const struct {
        const char* name;
        QList<QByteArray> globals;
        QByteArray vars;
        QByteArray body;
        QString shown;
    } cases[] = {
        // A 1 MB text joined from 100,000 pieces in a global variable, within 32 MB of strings.
        {"joining 100,000 pieces",
         {"procedure Vars;\r\nvar\r\n  Joined: String;\r\nbegin\r\nend;"},
         "I: Integer; P: String;",
         "  Joined := '';\r\n  for I := 1 to 100000 do\r\n  begin\r\n    P := 'piece-' + IntToStr(I mod 10);\r\n"
         "    Joined := Joined + P + '..' + ',';\r\n  end;\r\n  Text := IntToStr(Length(Joined));",
         "1000000"},
        // One search of 'aaa...ab' (2 MB) in 'aaa...a' (4 MB), and of 'aaa...a' (2 MB).
        {"one long search",
         {},
         "T, U: String; I: Integer;",
         "  T := 'a';\r\n  for I := 1 to 22 do\r\n    T := T + T;\r\n  U := Copy(T, 1, 2097152) + 'b';\r\n"
         "  Text := IntToStr(Pos(U, T)) + ' ' + IntToStr(Pos(Copy(U, 1, 2097152), T));",
         "0 1"},
        {"5,000 global functions", functions, {}, "  Text := IntToStr(F4998(1));", "4999"},
        // Each call holds the text while it runs, not for the whole expression (30 x 4 MB).
        {"a 4 MB text passed to 30 calls in one expression",
         {"function Len(X: String): Integer;\r\nbegin\r\n  Result := Length(X);\r\nend;"},
         "T: String; I, N: Integer;",
         "  T := 'x';\r\n  for I := 1 to 22 do\r\n    T := T + T;\r\n" + calls + ";\r\n  Text := IntToStr(N);",
         "125829120"},
        // A 6 MB text handed to the report: its copy there fits the limit; the box shows its start.
        {"a 6 MB text for the report",
         {},
         "T: String; I: Integer;",
         "  T := 'x';\r\n  for I := 1 to 21 do\r\n    T := T + T;\r\n  Text := '7' + T + T + T;\r\n  T := '';",
         "7xx\u2026"},
    };
    cave::scriptrt::ScriptRun small;
    small.maxBytes = 32 * 1024 * 1024;
    int printed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(print(stream(c.globals, handlerWith(c.vars, c.body)), small))
            << takeBoxes().join("\n").toStdString();
        const QStringList texts = itemTexts("rep_winesheet", "TxtDrinkTo", ++printed);
        if (c.shown.endsWith(QChar(0x2026))) { // elided in its box: its start and the ellipsis
            ASSERT_EQ(texts.size(), 1);
            EXPECT_TRUE(texts.first().startsWith(c.shown.chopped(1)) && texts.first().endsWith(QChar(0x2026)))
                << texts.first().toStdString();
        } else {
            EXPECT_EQ(texts, QStringList{c.shown});
        }
    }
    EXPECT_TRUE(takeBoxes().isEmpty());
}

// Sources past the stated sizes are refused when the template's code is read: the print
// answers False and says why.
TEST_F(ScriptedSheet, SourcesPastTheirSizeAreRefusedAtLoad)
{
    const QByteArray blank(1024 * 1024, ' ');
    QList<QByteArray> many;
    for (int i = 0; i < 5; ++i)
        many << "procedure P" + QByteArray::number(i) + ";\r\nbegin\r\n" + QByteArray(900 * 1024, ' ') + "\r\nend;";
    const struct {
        const char* name;
        QString code;
        QString why;
    } cases[] = {
        {"a handler of 1 MB", stream(QList<QByteArray>(), handlerWith({}, blank + "Text := 'x';")),
         "The code of TxtDrinkToOnGetText is too long: "},
        {"a global program of 1 MB", stream("procedure Big;\r\nbegin\r\n" + blank + "end;", handlerWith({}, "")),
         "The code of Big is too long: 1048603 bytes, at most 1048576 allowed"},
        {"programs of 4.5 MB together", stream(many, handlerWith({}, "")),
         "The code of the report is too long: more than 4194304 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(print(c.code));
        const QStringList shown = takeBoxes();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().startsWith("The report template :/rep_winesheet/rep_winesheet.rtm cannot be loaded:"))
            << shown.first().toStdString();
        EXPECT_TRUE(shown.first().contains(c.why)) << shown.first().toStdString();
        EXPECT_EQ(pdfCount(), 0);
    }
}

// A full disk under the code's own folder: the write is a run error that gives the system's
// reason, and the old file stays whole.
TEST_F(ScriptedSheet, AWriteToAFullDiskSaysWhy)
{
    cave::test::FullDisk disk(m_folder + QStringLiteral("Scripts"), 256);
    if (!disk.mounted())
        GTEST_SKIP() << disk.skipReason().toStdString();
    const QString target = disk.path() + QStringLiteral("out.txt");
    ASSERT_TRUE(cave::test::writeFile(target, "old notes\r\n"));
    disk.fill();
    const QByteArray body = "  S := TStringList.Create;\r\n  T := 'x';\r\n  for I := 1 to 16 do\r\n    T := T + T;\r\n"
                            "  S.Add(T);\r\n  S.SaveToFile('" +
                            target.toUtf8() + "');\r\n  Text := 'done';";
    EXPECT_FALSE(print(stream(QList<QByteArray>(), handlerWith("S: TStringList; T: String; I: Integer;", body))));
    const QStringList shown = takeBoxes();
    disk.release();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains("Cannot create file \"" + target + "\". No space left on device"))
        << shown.first().toStdString();
    EXPECT_FALSE(shown.first().contains("Unknown error"));
    EXPECT_EQ(cave::test::readFile(target), "old notes\r\n");
}

TEST_F(ScriptedSheet, ShowMessageOpensTheProgramsBoxWhilePrinting)
{
    EXPECT_TRUE(print(stream(QList<QByteArray>(), handlerWith({}, "  ShowMessage('Drink before ' + Text);\r\n"
                                                                  "  MessageBeep;\r\n  Text := 'shown';"))));
    EXPECT_EQ(takeBoxes(), QStringList{"ScriptMessage\tDrink before 2030"});
    EXPECT_EQ(itemTexts("rep_winesheet", "TxtDrinkTo"), QStringList{"shown"});
}

// Code that shows box after box cannot keep the user answering: after a few boxes each one
// offers to stop the report, and one run shows a bounded number of boxes. Stopping ends the
// print as the wait window's Cancel does: the print answers False and no error box follows.
TEST_F(ScriptedSheet, BoxesInALoopOfferToStopTheReportAndAreBounded)
{
    const QString loop = stream(QList<QByteArray>(), handlerWith({}, "  while True do\r\n    ShowMessage('again');"));
    const QString ok = "ScriptMessage\tagain";
    const QString offer = "ScriptMessageGoOn\tagain\\n\\nThe report's code keeps showing messages. Go on printing the "
                          "report?\\nNo stops it.";
    struct Case {
        const char* name;
        const char* answer; // of every box ("": its default button)
        QStringList boxes;
        QString error; // the last box, "" for none
    };
    QStringList everyBox;
    for (int i = 1; i <= cave::scriptrt::ScriptRun::maxMessages; ++i)
        everyBox << (i <= cave::scriptrt::ScriptRun::messagesBeforeOffer ? ok : offer);
    const Case cases[] = {
        {"OK and Yes to every box", "", everyBox, "Message limit reached: the code showed more than 50 messages"},
        {"the first box closed with its window's close button", "cancel", {ok}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.answer)
            setenv("CORKHAVEN_MSGBOX_ANSWER", c.answer, 1);
        EXPECT_FALSE(print(loop));
        unsetenv("CORKHAVEN_MSGBOX_ANSWER");
        QStringList shown = takeBoxes();
        if (!c.error.isEmpty()) {
            ASSERT_FALSE(shown.isEmpty());
            EXPECT_TRUE(shown.takeLast().contains(c.error));
        }
        EXPECT_EQ(shown, c.boxes);
        EXPECT_EQ(pdfCount(), 0);
    }
}

namespace {

// A step answering the next box of the code (not one answered already): `act` on it.
std::function<bool()> nextBox(QStringList& texts, const std::function<void(QMessageBox*)>& act)
{
    return [&texts, act] {
        auto* box = cave::test::facing<QMessageBox>();
        if (!box || box->property("answered").toBool())
            return false;
        box->setProperty("answered", true);
        texts << box->text();
        act(box);
        return true;
    };
}

} // namespace

// The same through the real boxes: the window's close button on the first box stops the
// report, as does No on the first box that offers it.
TEST_F(ScriptedSheet, TheRealBoxStopsTheReportFromItsCloseButtonOrItsNo)
{
    const QByteArray hook = qgetenv("CORKHAVEN_MSGBOX");
    qunsetenv("CORKHAVEN_MSGBOX");
    const QString loop = stream(QList<QByteArray>(), handlerWith({}, "  while True do\r\n    ShowMessage('again');"));
    const auto pressOk = [](QMessageBox* box) { cave::test::press(box->button(QMessageBox::Ok)); };
    const auto pressNo = [](QMessageBox* box) { cave::test::press(box->button(QMessageBox::No)); };
    const auto closeWindow = [](QMessageBox* box) {
        QMetaObject::invokeMethod(box, &QWidget::close, Qt::QueuedConnection);
    };

    QStringList texts;
    bool printed = true;
    cave::test::withUser([&] { printed = print(loop); }, {nextBox(texts, closeWindow)});
    EXPECT_FALSE(printed);
    EXPECT_EQ(texts, QStringList{"again"});

    texts.clear();
    std::vector<std::function<bool()>> steps(cave::scriptrt::ScriptRun::messagesBeforeOffer, nextBox(texts, pressOk));
    steps.push_back(nextBox(texts, pressNo));
    cave::test::withUser([&] { printed = print(loop); }, steps);
    EXPECT_FALSE(printed);
    ASSERT_EQ(texts.size(), cave::scriptrt::ScriptRun::messagesBeforeOffer + 1);
    EXPECT_EQ(texts.first(), "again");
    EXPECT_TRUE(texts.last().startsWith("again\n\nThe report's code keeps showing messages."))
        << texts.last().toStdString();
    qputenv("CORKHAVEN_MSGBOX", hook);
    EXPECT_EQ(pdfCount(), 0);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}

// The error box of a print quotes a short part of a large value: a 16 MB text is not copied
// into the box.
TEST_F(ScriptedSheet, TheErrorBoxQuotesAShortPartOfALargeValue)
{
    const QByteArray bigText = "  T := 'x';\r\n  for I := 1 to 24 do\r\n    T := T + T;\r\n";
    const struct {
        const char* name;
        QByteArray code;
        QString expected;
    } cases[] = {
        {"StrToFloat", bigText + "  Text := FloatToStr(StrToFloat(T));",
         "'" + QString(40, 'x') + "… (16777216 bytes)' is not a valid floating point value"},
        {"a file name", bigText + "  S := TStringList.Create;\r\n  S.LoadFromFile('/' + T);",
         "File access denied: /" + QString(199, 'x') + "… (16777217 characters)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(print(stream(QList<QByteArray>(), handlerWith("T: String; I: Integer; S: TStringList;", c.code))));
        const QStringList shown = takeBoxes();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().endsWith(c.expected)) << shown.first().left(500).toStdString();
        EXPECT_LT(shown.first().section(QLatin1Char('\t'), 1).size(),
                  300); // "key<TAB>text": the plain box's key is its text
    }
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
