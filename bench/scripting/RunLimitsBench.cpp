// What each limit of a print run costs before it ends the run: report code that would
// exhaust the process runs in a one-row report through the scripting run-time with the
// engine's own limits, each case in a process of its own. Prints the run error, the time
// to it and the peak memory of the process (not a test).
// Usage: bench_scripting_limits [case]
#include "ReportScripting.h"

#include "MemData.h"
#include "TqlBand.h"
#include "TqlReport.h"
#include "qsCodeModule.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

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
};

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

QString streamOf(const Case& c)
{
    QByteArray body = c.body;
    if (body == "COPY")
        body = k32MB + "  while True do\r\n    U := Copy(T, 1, Length(T));";
    else if (body == "SEARCH")
        body = k32MB + "  while True do\r\n    I := Pos('y', T);";
    cave::qs::TqsCodeModule module;
    cave::qs::TqsEventHandler* handler = module.CreateEventHandler("Line", "OnGetText");
    handler->SetSource("procedure LineOnGetText(var Text: String);\r\nvar " + QByteArray(c.vars) + "\r\nbegin\r\n" +
                       body + "\r\nend;");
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
    report.setCodeModule({{QStringLiteral("ProgramStream"), streamOf(c)}});
    QTemporaryDir temp;
    cave::scriptrt::ScriptFolders folders;
    folders.temp = temp.path();
    const auto status = cave::scriptrt::attachCodeModule(report, folders);
    if (!status.ok) {
        std::printf("%-12s cannot attach: %s\n", c.name, qPrintable(status.message));
        return 1;
    }
    const double before = peakMegabytes();
    QElapsedTimer timer;
    timer.start();
    QString outcome = QStringLiteral("the run ended by itself");
    try {
        report.generate();
    } catch (const std::exception& e) {
        outcome = QString::fromUtf8(e.what()).section(QStringLiteral("\r\n"), -1);
    }
    std::printf("%-12s %-72s %7.2f s  peak %6.0f MB (%.0f MB before)\n", c.name, qPrintable(outcome),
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
