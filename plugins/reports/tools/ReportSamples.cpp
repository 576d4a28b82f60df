// report-samples: prints every report library from a copy of a cellar
// through the batch hook, one PDF (and page model) per library and choice.
//
//   report-samples --out <folder> [--language EN|FR] [--database cave.dat] [library...]
#include "DbTestKit.h"
#include "ReportRunner.h"
#include "ShippedLayouts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

using namespace cave::reports;

// Prints each shipped layout, or only those named, from a private copy of the cellar. Exits with 2
// when --out is missing or the copy fails, with 1 when any library failed, and with 0 otherwise.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("out"), QStringLiteral("Output folder."), QStringLiteral("folder")});
    parser.addOption(
        {QStringLiteral("language"), QStringLiteral("EN or FR."), QStringLiteral("code"), QStringLiteral("EN")});
    parser.addOption({QStringLiteral("database"), QStringLiteral("Cellar to print (copied first)."),
                      QStringLiteral("file"), cave::dbtest::builtStarterPath()});
    parser.addOption({QStringLiteral("label-sheet"),
                      QStringLiteral("Paper (A4, Letter) or label sheet file to choose."), QStringLiteral("name"),
                      QStringLiteral("A4")});
    parser.addOption({QStringLiteral("dialog-shots"), QStringLiteral("Folder for pictures of the options dialogs."),
                      QStringLiteral("folder")});
    parser.addPositionalArgument(QStringLiteral("library"), QStringLiteral("Libraries to print (all by default)."));
    parser.process(app);
    QTextStream err(stderr);
    if (!parser.isSet(QStringLiteral("out"))) {
        err << "report-samples: --out is required\n";
        return 2;
    }
    const QString out = parser.value(QStringLiteral("out"));
    QDir().mkpath(out);
    // Handed to the called libraries through the environment as an absolute path, so a relative
    // --out names the same folder wherever it is read.
    qputenv("CORKHAVEN_REPORT_OUTPUT", QDir(out).absolutePath().toUtf8());
    // The temporary folder and the copied cellar in it are removed when main returns; the given
    // cellar is only read.
    QTemporaryDir work;
    const QString database = work.filePath(QStringLiteral("cave.dat"));
    if (!QFile::copy(parser.value(QStringLiteral("database")), database)) {
        err << "report-samples: cannot copy " << parser.value(QStringLiteral("database")) << "\n";
        return 2;
    }
    // A message-box file already set by the caller is kept; either way it is read back after the
    // loop.
    if (qEnvironmentVariableIsEmpty("CORKHAVEN_MSGBOX"))
        qputenv("CORKHAVEN_MSGBOX", work.filePath(QStringLiteral("boxes.txt")).toUtf8());
    const QStringList only = parser.positionalArguments();
    int failures = 0;
    for (const LayoutSample& s : shippedLayouts()) {
        // With no library named, every layout is printed; a named library that is not shipped is
        // skipped without a word.
        if (!only.isEmpty() && !only.contains(s.library))
            continue;
        ReportCall call;
        call.library = s.library;
        call.database = database;
        call.language = parser.value(QStringLiteral("language"));
        call.where = s.where;
        call.free = s.free;
        call.reportsFolder = QStringLiteral(CAVE_REPORTS_FOLDER);
        call.user = cave::dbtest::databaseUser();
        call.password = cave::dbtest::databasePassword();
        // Only rep_labels takes its choice from --label-sheet (A4 by default); every other library
        // uses the layout's own choice.
        const QString choice =
            call.library == QLatin1String("rep_labels") ? parser.value(QStringLiteral("label-sheet")) : s.choice;
        const QString shots = parser.value(QStringLiteral("dialog-shots"));
        call.dialog = [choice, shots, library = call.library](QDialog& d) {
            if (!shots.isEmpty()) {
                QDir().mkpath(shots);
                // The picture is taken before pickChoice runs, so it shows the dialog as it
                // opened.
                d.grab().save(shots + QLatin1Char('/') + library + QStringLiteral("-dialog.png"));
            }
            return pickChoice(d, choice);
        };
        const ReportCallResult r = callReport(call);
        // A library that could not be loaded reports its error, and one that ran but answered
        // false reports that; both count as one failure.
        if (!r.loaded || !r.answer) {
            ++failures;
            err << s.library << ": " << (r.loaded ? QStringLiteral("answered False") : r.error) << "\n";
        }
    }
    QFile boxes(qEnvironmentVariable("CORKHAVEN_MSGBOX"));
    // Nothing is printed when the file is missing or empty.
    if (boxes.open(QIODevice::ReadOnly) && boxes.size() > 0)
        err << "message boxes:\n" << QString::fromUtf8(boxes.readAll());
    return failures == 0 ? 0 : 1;
}
