// report-check: loads report templates (files, or every *.rtm below the
// folders given) and renders each on sample data, as a report library would
// with its own data. Answers 1 when any template fails.
//
//   report-check [--output <folder>] [--rows <n>] <file-or-folder>...
#include "PdfExport.h"
#include "SampleData.h"
#include "TemplateReader.h"
#include "TqlReport.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

using namespace cave::report;

namespace {

// A folder expands to every *.rtm below it, recursively, sorted per folder; any other argument is
// passed through as is, so a missing file shows up as an open error in checkTemplate.
QStringList templateFiles(const QStringList& arguments)
{
    QStringList files;
    for (const QString& a : arguments) {
        if (QFileInfo(a).isDir()) {
            QDirIterator it(a, {QStringLiteral("*.rtm")}, QDir::Files, QDirIterator::Subdirectories);
            QStringList found;
            while (it.hasNext())
                found << it.next();
            found.sort();
            files << found;
        } else {
            files << a;
        }
    }
    return files;
}

// Empty on success, else the failure.
QString checkTemplate(const QString& path, int rows, const QString& output, int* pages)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    const QByteArray bytes = file.readAll();
    // Sample tables are built from the pipelines the template declares before it is read, so its
    // data references can resolve.
    const auto samples = tools::makeSampleTables(TemplateReader::declaredPipelines(bytes), rows);
    TqlReport report;
    // The report borrows raw table pointers; samples is declared before report, so it is destroyed
    // after it.
    for (const auto& [name, table] : samples.tables)
        report.addPipeline(name, table.get());
    // Each declared handler gets a do-nothing callback so that templates naming handlers can load.
    for (const QString& handler : TemplateReader::declaredHandlers(bytes))
        report.handlers().add(handler, [](ReportEvent&) {});
    // Read errors come back joined as "where: message", one per indented line.
    const QList<TemplateError> errors = TemplateReader().read(report, bytes);
    if (!errors.isEmpty()) {
        QStringList lines;
        for (const TemplateError& e : errors)
            lines << e.where + QStringLiteral(": ") + e.message;
        return lines.join(QStringLiteral("\n  "));
    }
    // A std::exception thrown during generation becomes the failure text, and *pages is set only
    // when generation succeeds.
    try {
        const ReportDocument doc = report.generate();
        *pages = doc.pageCount();
        if (!output.isEmpty()) {
            QString error;
            // The PDF is named after the template's complete base name, inside the output folder.
            if (!writePdf(doc, output + QLatin1Char('/') + QFileInfo(path).completeBaseName() + QStringLiteral(".pdf"),
                          &error))
                return error;
        }
    } catch (const std::exception& e) {
        return QStringLiteral("generation failed: ") + QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    // Generation needs fonts, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object is created before generation, which needs fonts.
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString output;
    int rows = 12;
    QTextStream out(stdout);
    // A recognised option removes itself and its value, and anything else moves i forward. Because
    // of the i + 1 bound, a last option with no value stays behind as a path. Example:
    // ["--rows","5","a.rtm"] gives rows 5 and args ["a.rtm"].
    for (int i = 0; i + 1 < args.size();) {
        if (args[i] == QLatin1String("--output"))
            output = args[i + 1];
        else if (args[i] == QLatin1String("--rows"))
            rows = std::max(0, args[i + 1].toInt());
        else {
            ++i;
            continue;
        }
        args.remove(i, 2);
    }
    if (args.isEmpty()) {
        out << "usage: report-check [--output <folder>] [--rows <n>] <file-or-folder>...\n";
        // Exit code 2 for usage is kept apart from 1, which means a template failed.
        return 2;
    }
    int failed = 0;
    const QStringList files = templateFiles(args);
    for (const QString& path : files) {
        int pages = 0;
        const QString error = checkTemplate(path, rows, output, &pages);
        if (error.isEmpty()) {
            out << "ok      " << path << " (" << pages << (pages == 1 ? " page)\n" : " pages)\n");
        } else {
            out << "FAILED  " << path << "\n  " << error << "\n";
            ++failed;
        }
    }
    out << files.size() << " templates checked, " << failed << " failing\n";
    // Any failing template makes the whole run answer 1.
    return failed ? 1 : 0;
}
