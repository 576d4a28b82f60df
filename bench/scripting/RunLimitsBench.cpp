// What each limit of a print run costs before it ends the run: report code that would
// exhaust the process runs in a one-row report through the scripting run-time with the
// engine's own limits, each case in a process of its own; code that no limit may stop (a
// box left open, many functions, joining pieces) runs to its end. Prints the run error (or
// the refusal at load), the time of the attach and the print and the peak memory of the
// process (not a test).
// Usage: bench_scripting_limits [case]; BENCH_FUNCTIONS=n sets the number of functions.
#include "ReportScripting.h"

#include "MemData.h"
#include "TqlBand.h"
#include "TqlReport.h"
#include "qsCodeModule.h"
#include "qsDeclarationProgram.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

using namespace cave::report;

namespace {

struct Case {
    const char* name;
    const char* vars;
    const char* body;
};

const QByteArray k32MB = "  T := 'x';\r\n  for I := 1 to 25 do\r\n    T := T + T;\r\n";

const Case kCases[] = {
    {"objects", "S: TStringList; I: Integer;", "  for I := 1 to 3000000 do\r\n    S := TStringList.Create;"},
    {"list-bytes", "S: TStringList; T: String; I: Integer;",
     "  T := 'x';\r\n  for I := 1 to 20 do\r\n    T := T + T;\r\n  S := TStringList.Create;\r\n"
     "  for I := 1 to 100000 do\r\n    S.Add(T + IntToStr(I));"},
    {"copy-32MB", "T, U: String; I: Integer;", "COPY"},
    {"search-32MB", "T: String; I: Integer;", "SEARCH"},
    // Files written in the code's own folder until the write limit.
    {"disk-writes", "S: TStringList; T: String; I: Integer;", "WRITE"},
    // Copies of a 16 MB string kept in variables.
    {"live-copies", "T, A, B, C, D, E, F, G, H, J, K, L, M, N, O, P, Q: String; I: Integer;", "COPIES"},
    // A recursive global function whose every frame holds a copy of a 16 MB string.
    {"recursion", "T: String; I: Integer;", "RECURSE"},
    // A 32 MB handler and a 60 MB global program: refused when the stream is read.
    {"handler-source", "", "HANDLER"},
    {"program-source", "", "PROGRAM"},
    // One Pos of 'aaa...ab' (8 MB) in 'aaa...a' (32 MB).
    {"one-long-pos", "T, U: String; I: Integer;", "POS"},
    // 24,325 global functions.
    {"functions", "", "FUNCTIONS"},
    // A message box left open 3 s, with a time limit of 2 s.
    {"message-box", "", "  ShowMessage('wait');\r\n  Text := 'answered';"},
    // Honest code: a 1 MB text joined from 100,000 pieces in a global variable.
    {"join-pieces", "I: Integer; P: String;", "JOIN"},
    {"handler-text", "T: String; I: Integer;",
     "  T := 'x';\r\n  for I := 1 to 25 do\r\n    T := T + T;\r\n  Text := T;"},
    {"handler-text8", "T: String; I: Integer;",
     "  T := 'x';\r\n  for I := 1 to 23 do\r\n    T := T + T;\r\n  Text := T;"},
};

const QByteArray k16MB = "  T := 'x';\r\n  for I := 1 to 24 do\r\n    T := T + T;\r\n";

// The global programs of a case and the body of its handler.
QList<QByteArray> globalsOf(const QByteArray& kind)
{
    if (kind == "RECURSE")
        return {"function Deep(N: Integer; S: String): Integer;\r\nvar U: String;\r\nbegin\r\n"
                "  U := Copy(S, 2, Length(S));\r\n  if N > 0 then Result := Deep(N - 1, S) + 1 else Result := 0;\r\n"
                "end;"};
    if (kind == "PROGRAM")
        return {"procedure Big;\r\nvar I: Integer;\r\nbegin\r\n" + QByteArray(60 * 1024 * 1024, ' ') + "\r\nend;"};
    if (kind == "FUNCTIONS") {
        // Each calls the last one, which the build looks up by name.
        QList<QByteArray> out;
        const int count = qEnvironmentVariableIntValue("BENCH_FUNCTIONS") > 0
                              ? qEnvironmentVariableIntValue("BENCH_FUNCTIONS")
                              : 24325;
        const QByteArray last = "F" + QByteArray::number(count - 1);
        for (int i = 0; i < count - 1; ++i)
            out << "function F" + QByteArray::number(i) + "(X: Integer): Integer;\r\nbegin\r\n  Result := " + last +
                       "(X) + " + QByteArray::number(i) + ";\r\nend;";
        out << "function " + last + "(X: Integer): Integer;\r\nbegin\r\n  Result := X;\r\nend;";
        return out;
    }
    if (kind == "JOIN")
        return {"procedure Vars;\r\nvar\r\n  Joined: String;\r\nbegin\r\nend;"};
    return {};
}

QByteArray bodyOf(const QByteArray& kind)
{
    if (kind == "COPY")
        return k32MB + "  while True do\r\n    U := Copy(T, 1, Length(T));";
    if (kind == "SEARCH")
        return k32MB + "  while True do\r\n    I := Pos('y', T);";
    if (kind == "WRITE")
        return "  T := 'x';\r\n  for I := 1 to 20 do\r\n    T := T + T;\r\n  S := TStringList.Create;\r\n  "
               "S.Add(T);\r\n"
               "  for I := 1 to 100000 do\r\n    S.SaveToFile(SCRIPTS + 'f' + IntToStr(I) + '.txt');";
    if (kind == "COPIES") {
        QByteArray body = k16MB;
        for (const char* v : {"A", "B", "C", "D", "E", "F", "G", "H", "J", "K", "L", "M", "N", "O", "P", "Q"})
            body += "  " + QByteArray(v) + " := Copy(T, 2, Length(T));\r\n"; // each a text of its own
        return body;
    }
    if (kind == "RECURSE")
        return k16MB + "  Text := IntToStr(Deep(150, T));";
    if (kind == "HANDLER")
        return QByteArray(32 * 1024 * 1024, ' ');
    if (kind == "PROGRAM")
        return "  Big;";
    if (kind == "POS")
        return "  T := 'a';\r\n  for I := 1 to 25 do\r\n    T := T + T;\r\n  U := Copy(T, 1, 8388608) + 'b';\r\n"
               "  Text := IntToStr(Pos(U, T));";
    if (kind == "FUNCTIONS")
        return "  Text := IntToStr(F0(1));";
    if (kind == "JOIN")
        return "  Joined := '';\r\n  for I := 1 to 100000 do\r\n  begin\r\n    P := 'piece ' + IntToStr(I mod 10);\r\n"
               "    Joined := Joined + P + ',';\r\n  end;\r\n  Text := IntToStr(Length(Joined));";
    return kind;
}

// Peak resident memory of this process in MB.
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

QString streamOf(const Case& c, const QString& scripts)
{
    QByteArray body = bodyOf(c.body);
    body.replace("SCRIPTS", "'" + scripts.toUtf8() + "'");
    cave::qs::TqsCodeModule module;
    for (const QByteArray& source : globalsOf(c.body)) {
        auto* program = source.startsWith("procedure Vars")
                            ? static_cast<cave::qs::TqsProgram*>(new cave::qs::TqsVarProgram)
                            : new cave::qs::TqsProgram;
        if (!source.startsWith("procedure Vars"))
            program->setChildTypeValue(cave::qs::child::GlobalProgram);
        program->SetSource(source);
        module.AddProgram(program);
    }
    cave::qs::TqsEventHandler* handler = module.CreateEventHandler("Line", "OnGetText");
    handler->SetSource("procedure LineOnGetText(var Text: String);\r\n" +
                       (*c.vars ? "var " + QByteArray(c.vars) + "\r\n" : QByteArray()) + "begin\r\n" + body +
                       "\r\nend;");
    return QString::fromLatin1(module.programStream().toBase64());
}

int runCase(const Case& c)
{
    cave::memdata::MemData table;
    table.setFields({cave::memdata::MemField(QStringLiteral("N"), cave::memdata::FieldType::Integer)});
    table.open();
    table.appendLoaded({QVariant(1)});
    table.endLoad();
    table.first();
    TqlReport report;
    report.setName(QStringLiteral("Bench"));
    report.addPipeline(QStringLiteral("Rows"), &table);
    report.setPipelineName(QStringLiteral("Rows"));
    report.addBand(BandKind::Detail).add<TqlLabel>(QStringLiteral("Line"))->SetCaption(QStringLiteral("row"));
    report.adoptComponents();
    QTemporaryDir temp;
    cave::scriptrt::ScriptFolders folders;
    folders.temp = temp.path();
    folders.data = temp.path();
    report.setCodeModule({{QStringLiteral("ProgramStream"), streamOf(c, folders.scripts())}});
    cave::scriptrt::ScriptRun run;
    if (qstrcmp(c.name, "message-box") == 0) {
        run.maxMilliseconds = 2000;
        run.showMessage = [](const QString&) { QThread::sleep(3); };
    }
    const double before = peakMegabytes(); // the stream made
    QElapsedTimer timer;                   // the attach and the print
    timer.start();
    const auto status = cave::scriptrt::attachCodeModule(report, folders, run);
    if (!status.ok) {
        std::printf("%-14s refused at load: %-58s %7.2f s  peak %6.0f MB (%.0f MB before)\n", c.name,
                    qPrintable(status.message), double(timer.nsecsElapsed()) / 1e9, peakMegabytes(), before);
        return 1;
    }
    QString outcome = QStringLiteral("the run ended by itself");
    try {
        report.generate();
    } catch (const std::exception& e) {
        outcome = QString::fromUtf8(e.what()).section(QStringLiteral("\r\n"), -1);
    }
    std::printf("%-14s %-72s %7.2f s  peak %6.0f MB (%.0f MB before)\n", c.name, qPrintable(outcome),
                double(timer.nsecsElapsed()) / 1e9, peakMegabytes(), before);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc > 1) {
        for (const Case& c : kCases) {
            if (qstrcmp(argv[1], c.name) == 0)
                return runCase(c);
        }
        return 64;
    }
    for (const Case& c : kCases) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromUtf8(c.name)});
        child.waitForFinished(-1);
    }
    return 0;
}
