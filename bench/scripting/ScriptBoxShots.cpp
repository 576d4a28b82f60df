// Pictures of the boxes report code opens while a wine sheet prints: a ShowMessage, a compile
// error and a run that reached a limit (not a test). The wine sheet's body runs in this
// process on the given cellar, with the code of each case in its template.
// Usage: bench_scripting_boxes --database <cave.dat> --app <program folder> --language EN|FR
//        --shots <folder>
#include "DM_Report.h"
#include "ReportRunner.h"
#include "WineSheet.h"
#include "WineSheetCode.h"
#include "qsCodeModule.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

QString argument(const QStringList& args, const QString& name)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

// The stream of one handler of the drink-until year's text.
QString streamWith(const QByteArray& body)
{
    cave::qs::TqsCodeModule module;
    module.CreateEventHandler("TxtDrinkTo", "OnGetText")
        ->SetSource("procedure TxtDrinkToOnGetText(var Text: String);\r\nvar S: TStringList; I: Integer;\r\nbegin\r\n" +
                    body + "\r\nend;");
    return QString::fromLatin1(module.programStream().toBase64());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const QString shots = argument(args, QStringLiteral("--shots"));
    const QString language = argument(args, QStringLiteral("--language"));
    QDir().mkpath(shots);
    QDir output(shots);
    output.mkpath(QStringLiteral("pdf"));
    qputenv("CORKHAVEN_REPORT_OUTPUT", output.filePath(QStringLiteral("pdf")).toUtf8()); // no preview window

    cave::reports::ReportCall call;
    call.library = QStringLiteral("rep_winesheet");
    call.database = argument(args, QStringLiteral("--database"));
    call.reportsFolder = QDir(argument(args, QStringLiteral("--app"))).filePath(QStringLiteral("Reports"));
    call.language = language;
    call.where = QStringLiteral("VIN_IDX = 1");
    const QByteArray block = cave::reports::reportBlock(call);

    const struct {
        const char* name;
        QByteArray body;
    } cases[] = {
        {"message", "  ShowMessage('Drink this bottle before ' + Text + '.');"},
        {"compile-error", "  Text := 'a'\r\n  Text := 'b';"},
        {"limit", "  for I := 1 to 3000000 do\r\n    S := TStringList.Create;"},
    };
    for (const auto& c : cases) {
        const QString file = output.filePath(language.toLower() + QLatin1Char('-') + QLatin1String(c.name) + ".png");
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                poll.stop();
                box->grab().save(file);
                box->close();
            }
        });
        poll.start(50);
        const QString code = streamWith(c.body);
        const bool printed =
            cave::reports::runWineSheet(nullptr, block.constData(), call.library, [&](cave::reports::TDM_Report& dm) {
                dm.qlReportbase().setCodeModule({{QStringLiteral("ProgramStream"), code}});
                cave::reports::attachWineSheetCode(dm);
            });
        std::printf("%s: %s, printed: %s\n", c.name, qPrintable(file), printed ? "yes" : "no");
    }
    return 0;
}
