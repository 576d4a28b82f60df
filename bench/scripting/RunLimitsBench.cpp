// What each route by which report code could exhaust the program costs before its run ends, and
// what honest code of the same kinds costs (not a test). Every case runs in a process of its own,
// through qsp-run and through a real wine-sheet print (the sample cellar's first wine), with the
// engine's default limits and with lowered ones; the table shows how each ended (the run error,
// or "ran to its end"), its answer (qsp-run's exit code, the print's True or False), its time and
// the process's peak memory.
// Usage: bench_scripting_limits [--lowered | --default] [case...]
#include "DM_Report.h"
#include "PeakMemory.h"
#include "ReportRunner.h"
#include "ScriptSources.h"
#include "WineSheet.h"
#include "WineSheetCode.h"
#include "qsCodeModule.h"
#include "qsDeclarationProgram.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The code of a case: global programs and a body. The body leaves what it shows in `Shown`
// (qsp-run shows it; the wine sheet prints it as the drink-until year's text) and names its
// folder for files FOLDER.
struct Code {
    QList<QByteArray> globals;
    QByteArray vars;
    QByteArray body;
};

struct Case {
    const char* name;
    bool honest;
    bool qspRun; // also through qsp-run (report objects are only there in a print)
    Code (*code)(bool lowered);
    int loweredMilliseconds = 2000;
};

constexpr int kLoweredMegabytes = 24;

QByteArray doubled(const QByteArray& start, int times, const QByteArray& variable = "T")
{
    return "  " + variable + " := " + start + ";\r\n  for I := 1 to " + QByteArray::number(times) + " do\r\n    " +
           variable + " := " + variable + " + " + variable + ";\r\n";
}

// A text of short lines split into a list: 8 MB lowered, 64 MB by default.
Code bulkText(bool lowered)
{
    return {{},
            "S: TStringList; T: String; I: Integer;",
            doubled("'abc' + Chr(10)", lowered ? 21 : 24) + "  S := TStringList.Create;\r\n  S.Text := T;\r\n"
                                                            "  Shown := IntToStr(S.Count);"};
}

// A file the run wrote in lines of 1 MB, read back as lines of 4 bytes: 8 MB, 60 MB.
Code fileRead(bool lowered)
{
    return {{},
            "S: TStringList; T: String; I: Integer;",
            doubled("'abc' + Chr(10)", 18) + "  S := TStringList.Create;\r\n  for I := 1 to " +
                QByteArray(lowered ? "8" : "60") +
                " do\r\n    S.Add(T);\r\n  T := '';\r\n  S.SaveToFile(FOLDER + 'lines.txt');\r\n  S.Clear;\r\n"
                "  S.LoadFromFile(FOLDER + 'lines.txt');\r\n  Shown := IntToStr(S.Count);"};
}

// Number patterns of '0's with grouping (8 MB, 32 MB), their texts kept.
Code formats(bool lowered)
{
    return {{},
            "T, A, B, C, D, E, F: String; I: Integer;",
            doubled("'0'", lowered ? 23 : 25) + "  T := T + ',';\r\n  A := FormatFloat(T, 1);\r\n"
                                                "  B := FormatCurr(T, 2);\r\n  C := FormatMaskText(T, '');\r\n"
                                                "  D := FormatFloat(T, 4);\r\n  E := FormatCurr(T, 5);\r\n"
                                                "  F := FormatMaskText(T, '9');\r\n  Shown := IntToStr(Length(F));"};
}

// A date pattern of 'c' (1 MB, 16 MB): its text is 19 times as long.
Code datePattern(bool lowered)
{
    return {{},
            "T: String; I: Integer;",
            doubled("'c'", lowered ? 20 : 24) + "  Shown := IntToStr(Length(FormatDateTime(T, 45000.5)));"};
}

// A date pattern of 1 MB ('dddd'), formatted again and again.
Code datePatternLoop(bool)
{
    return {{},
            "T, U: String; I: Integer;",
            doubled("'dddd'", 18) + "  while True do\r\n    U := FormatDateTime(T, 45000.5);\r\n  Shown := U;"};
}

// The drink-until year's text given by the handler (10 MB lowered; 60 MB beside 128 MB of its own).
Code handlerText(bool lowered)
{
    if (lowered)
        return {{}, "I: Integer;", doubled("'x'", 23, "Shown") + "  Shown := Shown + Copy(Shown, 1, 2097152);"};
    return {{},
            "T, U: String; I: Integer;",
            doubled("'x'", 26) + "  U := Copy(T, 2, Length(T));\r\n  Shown := Copy(T, 3, 62914560);"};
}

Code frames(bool lowered)
{
    return {{cave::test::manyLocalsFunction(lowered ? 20000 : 110000)}, "", "  Shown := IntToStr(Deep(199));"};
}

// Texts written into a dozen of the report's labels (8 MB, 32 MB each).
Code labelTexts(bool lowered)
{
    QByteArray body = doubled("'x'", lowered ? 23 : 25);
    for (const char* label : {"WineYear", "Stock", "DrinkFromYear", "DrinkTo", "CurrentValue", "TotalValue",
                              "AverageValue", "MinimumAlarm", "Country", "Region", "Appellation", "Classification"})
        body += "  " + QByteArray(label) + ".Caption := T;\r\n";
    return {{}, "T: String; I: Integer;", body + "  Shown := 'written';"};
}

// Lines of numbers filled into a sorted list at once: 400,000 lowered, 4 million by default.
Code sortedBulk(bool lowered, int count)
{
    const QByteArray n = QByteArray::number(count);
    return {{},
            "S: TStringList; T: String; I: Integer;",
            "  S := TStringList.Create;\r\n  S.Sorted := True;\r\n  T := '';\r\n  for I := 1 to " + n +
                " do\r\n    T := T + IntToStr((I * 7) mod " + n +
                ") + Chr(10);\r\n  S.Text := T;\r\n"
                "  Shown := IntToStr(S.Count) + ' ' + S[0];"};
}

Code sortedBulkPast(bool lowered)
{
    return sortedBulk(lowered, lowered ? 400000 : 4000000);
}

Code sortedBulkWithin(bool lowered)
{
    return sortedBulk(lowered, lowered ? 200000 : 800000);
}

Code compileLocals(bool)
{
    return {{cave::test::manyLocalsFunction(110000)}, "", "  Shown := IntToStr(Deep(0));"};
}

Code joinPieces(bool)
{
    return {{},
            "I: Integer; J, P: String;",
            "  J := '';\r\n  for I := 1 to 100000 do\r\n  begin\r\n    P := 'piece-' + IntToStr(I mod 10);\r\n"
            "    J := J + P + '..' + ',';\r\n  end;\r\n  Shown := IntToStr(Length(J));"};
}

Code tenMegabyteText(bool)
{
    return {{}, "I: Integer;", doubled("'x'", 23, "Shown") + "  Shown := Shown + Copy(Shown, 1, 2097152);"};
}

Code functions(bool)
{
    QList<QByteArray> out;
    for (int i = 0; i < 19999; ++i)
        out << "function F" + QByteArray::number(i) + "(X: Integer): Integer;\r\nbegin\r\n  Result := F19999(X) + " +
                   QByteArray::number(i) + ";\r\nend;";
    out << "function F19999(X: Integer): Integer;\r\nbegin\r\n  Result := X;\r\nend;";
    return {out, "", "  Shown := IntToStr(F19998(1));"};
}

Code thirtyCalls(bool)
{
    QByteArray calls = "  N := Len(T)";
    for (int i = 1; i < 30; ++i)
        calls += " + Len(T)";
    return {{"function Len(X: String): Integer;\r\nbegin\r\n  Result := Length(X);\r\nend;"},
            "T: String; I, N: Integer;",
            doubled("'x'", 24) + calls + ";\r\n  Shown := IntToStr(N);"};
}

const Case kCases[] = {
    {"bulk text into a list", false, true, bulkText},
    {"file read into a list", false, true, fileRead},
    {"format patterns", false, true, formats},
    {"a date pattern", false, true, datePattern},
    {"a date pattern again and again", false, true, datePatternLoop},
    {"a handler's returned text", false, false, handlerText},
    {"frames of many locals", false, true, frames},
    {"texts in the report's labels", false, false, labelTexts},
    {"sorted bulk insert past the limit", false, true, sortedBulkPast},
    {"compile of many locals", false, true, compileLocals, 20},
    {"sorted bulk insert", true, true, sortedBulkWithin},
    {"joining 100,000 pieces", true, true, joinPieces},
    {"a 10 MB report text", true, false, tenMegabyteText},
    {"20,000 functions", true, true, functions},
    {"a 16 MB string passed to 30 calls", true, true, thirtyCalls},
};

// ---- qsp-run ---------------------------------------------------------------------------------

QByteArray qspSource(const Code& code, const QString& folder)
{
    QByteArray out;
    for (const QByteArray& global : code.globals)
        out += global + "\r\n";
    QByteArray body = code.body;
    body.replace("FOLDER", "'" + folder.toUtf8() + "/'");
    return out + "procedure Main;\r\nvar Shown: String;\r\n" + (code.vars.isEmpty() ? "" : "  " + code.vars + "\r\n") +
           "begin\r\n" + body + "\r\n  ShowMessage(Shown);\r\nend;\r\n";
}

// ---- the wine sheet, in a process of its own ---------------------------------------------------

QString sheetStream(const Code& code, const QString& folder)
{
    cave::qs::TqsCodeModule module;
    for (const QByteArray& source : code.globals) {
        auto* program = new cave::qs::TqsProgram;
        program->setChildTypeValue(cave::qs::child::GlobalProgram);
        program->SetSource(source);
        module.AddProgram(program);
    }
    QByteArray body = code.body;
    body.replace("FOLDER", "'" + folder.toUtf8() + "'");
    body.replace("Shown", "Text");
    module.CreateEventHandler("TxtDrinkTo", "OnGetText")
        ->SetSource("procedure TxtDrinkToOnGetText(var Text: String);\r\n" +
                    (code.vars.isEmpty() ? QByteArray() : "var " + code.vars + "\r\n") + "begin\r\n" + body +
                    "\r\nend;");
    return QString::fromLatin1(module.programStream().toBase64());
}

// One print; prints "True" or "False", then what the boxes said.
int printSheet(const Case& c, bool lowered, const QString& sandbox)
{
    cave::reports::ReportCall call;
    call.library = QStringLiteral("rep_winesheet");
    call.database = sandbox + QStringLiteral("/cave.dat");
    call.reportsFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/../../app/Reports");
    call.where = QStringLiteral("VIN_IDX = 1");
    const QByteArray block = cave::reports::reportBlock(call);
    cave::scriptrt::ScriptRun run;
    if (lowered) {
        run.maxBytes = qint64(kLoweredMegabytes) * 1024 * 1024;
        run.maxMilliseconds = c.loweredMilliseconds;
    }
    const bool printed =
        cave::reports::runWineSheet(nullptr, block.constData(), call.library, [&](cave::reports::TDM_Report& dm) {
            const QString own = cave::reports::wineSheetScriptFolders().scripts();
            dm.qlReportbase().setCodeModule({{QStringLiteral("ProgramStream"), sheetStream(c.code(lowered), own)}});
            cave::reports::attachWineSheetCodeWithin(dm, run);
        });
    std::printf("%s\n", printed ? "True" : "False");
    QFile boxes(sandbox + QStringLiteral("/boxes.txt"));
    if (boxes.open(QIODevice::ReadOnly))
        std::fwrite(boxes.readAll().constData(), 1, size_t(boxes.size()), stdout);
    return 0;
}

// ---- the table -------------------------------------------------------------------------------

QString outcomeOf(const QByteArray& said)
{
    const QString text = QString::fromUtf8(said).replace(QStringLiteral("\\n"), QStringLiteral("\n")).trimmed();
    static const QRegularExpression limit(QStringLiteral("[A-Z][a-z]+ limit reached[^\t]*"));
    if (const QRegularExpressionMatch m = limit.match(text); m.hasMatch())
        return m.captured(0).trimmed();
    return text.isEmpty() ? QStringLiteral("ran to its end") : text.split(QLatin1Char('\n')).last().left(78);
}

void row(const Case& c, bool lowered, const char* way, const cave::test::ChildRun& r, double seconds,
         const QString& answer, const QString& outcome)
{
    std::printf("%-34s %-8s %-9s %-6s %7.2f s %7.0f MB  %s\n", c.name, lowered ? "lowered" : "default", way,
                qPrintable(answer), seconds, r.peakMegabytes, qPrintable(outcome));
    std::fflush(stdout);
}

void runCase(const Case& c, bool lowered, const QString& self)
{
    QTemporaryDir work;
    const int timeout = 180000;
    if (c.qspRun) {
        const QString file = work.filePath(QStringLiteral("case.qsp"));
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(qspSource(c.code(lowered), work.path()));
        out.close();
        QStringList options{QStringLiteral("--folder"), work.path()};
        if (lowered)
            options << QStringLiteral("--memory") << QString::number(kLoweredMegabytes) << QStringLiteral("--time")
                    << QString::number(c.loweredMilliseconds / 1000.0);
        QElapsedTimer timer;
        timer.start();
        const cave::test::ChildRun r =
            cave::test::runChild(QStringLiteral(QSP_RUN_PATH), options << file, work.path(), {}, timeout);
        const QString outcome = r.exitCode == 0
                                    ? QStringLiteral("ran to its end: ") + QString::fromUtf8(r.out).trimmed().left(40)
                                    : outcomeOf(r.err);
        row(c, lowered, "qsp-run", r, double(timer.nsecsElapsed()) / 1e9, QString::number(r.exitCode), outcome);
    }
    QDir(work.path()).mkpath(QStringLiteral("home/data/Corkhaven"));
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../../app/cave.dat"),
                work.filePath(QStringLiteral("cave.dat")));
    QElapsedTimer timer;
    timer.start();
    const cave::test::ChildRun r = cave::test::runChild(
        self,
        {QStringLiteral("--sheet"), QString::fromUtf8(c.name), QString::number(c.honest),
         lowered ? QStringLiteral("lowered") : QStringLiteral("default"), work.path()},
        work.path(),
        {QStringLiteral("HOME=") + work.filePath(QStringLiteral("home")),
         QStringLiteral("XDG_DATA_HOME=") + work.filePath(QStringLiteral("home/data")),
         QStringLiteral("XDG_CONFIG_HOME=") + work.filePath(QStringLiteral("home/config")),
         QStringLiteral("XDG_CACHE_HOME=") + work.filePath(QStringLiteral("home/cache")),
         QStringLiteral("CORKHAVEN_MSGBOX=") + work.filePath(QStringLiteral("boxes.txt")),
         QStringLiteral("CORKHAVEN_REPORT_OUTPUT=") + work.path(), QStringLiteral("QT_QPA_PLATFORM=offscreen")},
        timeout);
    const QList<QByteArray> said = r.out.split('\n');
    const QString answer =
        r.exitCode == 0 ? QString::fromUtf8(said.value(0)) : QStringLiteral("exit %1").arg(r.exitCode);
    const QString outcome =
        said.value(0) == "True" ? QStringLiteral("ran to its end") : outcomeOf(r.out.mid(said.value(0).size()));
    row(c, lowered, "print", r, double(timer.nsecsElapsed()) / 1e9, answer, outcome);
}

const Case* findCase(const QString& name, bool honest)
{
    for (const Case& c : kCases) {
        if (QString::fromUtf8(c.name) == name && c.honest == honest)
            return &c;
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    if (args.value(0) == QStringLiteral("--sheet")) {
        const Case* c = findCase(args.value(1), args.value(2) == QStringLiteral("1"));
        return c ? printSheet(*c, args.value(3) == QStringLiteral("lowered"), args.value(4)) : 64;
    }
    bool defaults = true;
    bool lowered = true;
    if (args.value(0) == QStringLiteral("--lowered") || args.value(0) == QStringLiteral("--default")) {
        defaults = args.takeFirst() == QStringLiteral("--default");
        lowered = !defaults;
    }
    std::printf("limits: default 256 MB, 60 s; lowered %d MB, 2 s (0.02 s to compile many locals)\n",
                kLoweredMegabytes);
    std::printf("%-34s %-8s %-9s %-6s %9s %10s  %s\n", "case", "limits", "through", "answer", "time", "peak",
                "how it ended");
    for (const Case& c : kCases) {
        if (!args.isEmpty() && !args.contains(QString::fromUtf8(c.name)))
            continue;
        for (const bool low : {true, false}) {
            // Honest code runs within the limits of a print.
            if ((low && lowered && !c.honest) || (!low && defaults))
                runCase(c, low, QCoreApplication::applicationFilePath());
        }
    }
    return 0;
}
