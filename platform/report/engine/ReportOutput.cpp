/*
 * Sends a generated ReportDocument somewhere other than the screen preview. writeBatch is the
 * unattended path: it creates the target folder if needed, picks the next free number for the
 * report's base name, and writes the PDF and the JSON page model under that same number.
 * printWithDialog is the interactive path: it suggests a PDF path, runs the print dialog, and
 * copies a chosen page range into a partial document. It then either writes a PDF file or prints,
 * with the report flagged as printing throughout. Both paths report through OutputResult, whose ok
 * flag is set only after every write has succeeded.
 */
#include "ReportOutput.h"

#include "CheckedWrite.h"
#include "PdfExport.h"
#include "TqlReport.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>

namespace cave::report {

namespace ReportOutput {

namespace {

// The base name for batch files is the library name, else the report name, else "report".
QString outputName(const TqlReport& report)
{
    QString name = report.libraryName();
    if (name.isEmpty())
        name = report.name();
    if (name.isEmpty())
        name = QStringLiteral("report");
    return name;
}

// One past the highest n of "<name>-<n>.pdf" or ".json" in the folder.
int nextNumber(const QDir& folder, const QString& name)
{
    // The name is escaped so that dots or brackets in it match literally, and only an exact
    // "<name>-<digits>.pdf" or ".json" counts. Example: with report-3.pdf and report-7.json
    // present, highest becomes 7 and the next number is 8.
    const QRegularExpression pattern(QLatin1Char('^') + QRegularExpression::escape(name) +
                                     QStringLiteral("-(\\d+)\\.(pdf|json)$"));
    int highest = 0;
    for (const QString& file : folder.entryList(QDir::Files)) {
        const auto m = pattern.match(file);
        if (m.hasMatch())
            highest = std::max(highest, m.captured(1).toInt());
    }
    // An empty folder, or one with no matching files, gives 1.
    return highest + 1;
}

// Page by page: a long document's model is never held whole.
bool writeJson(const ReportDocument& document, const QString& path, QString* error)
{
    // Open, stream and commit run in this order; a failed open skips both the streaming and the
    // commit.
    CheckedSaveFile file(path);
    Status written = file.open();
    if (written) {
        document.writeJson([&file](const QByteArray& bytes) { return file.write(bytes); });
        written = file.commit();
    }
    // The error is filled only on failure, so the caller's string is left as it was on success.
    if (!written)
        *error = written.error();
    return written.ok();
}

} // namespace

QString batchFolder()
{
    // Empty when the variable is unset, which the caller takes to mean no batch output.
    return qEnvironmentVariable("CORKHAVEN_REPORT_OUTPUT");
}

OutputResult writeBatch(const TqlReport& report, const ReportDocument& document, const QString& folderPath)
{
    OutputResult result;
    QDir folder(folderPath);
    // mkpath also creates missing parent folders; it is tried only when the folder does not exist
    // yet.
    if (!folder.exists() && !QDir().mkpath(folderPath)) {
        result.error = QStringLiteral("The report output folder %1 cannot be created.").arg(folderPath);
        return result;
    }
    const QString name = outputName(report);
    // The PDF and the JSON share one number, so the two files of a run pair up by name, and a
    // number used by either kind is never handed out again.
    const int n = nextNumber(folder, name);
    result.pdfPath = folder.filePath(QStringLiteral("%1-%2.pdf").arg(name).arg(n));
    result.jsonPath = folder.filePath(QStringLiteral("%1-%2.json").arg(name).arg(n));
    QString error;
    // The PDF is written first, and the JSON is attempted only when the PDF succeeded; error holds
    // the message of whichever write failed. If the JSON write fails, the PDF stays on disk, both
    // paths stay set, and ok stays false.
    if (!writePdf(document, result.pdfPath, &error) || !writeJson(document, result.jsonPath, &error)) {
        result.error = QStringLiteral("The report output could not be written: %1").arg(error);
        return result;
    }
    result.ok = true;
    return result;
}

QString suggestedPdfPath(const TqlReport& report)
{
    // simplified() trims the text and collapses runs of whitespace, so a title made only of spaces
    // counts as empty and falls through to the next candidate.
    QString title = report.title().simplified();
    if (title.isEmpty())
        title = report.previewCaption().simplified();
    if (title.isEmpty())
        title = report.name().simplified();
    // No folder separators, control characters or leading dots in a file name.
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    // Each listed character becomes a dash. Example: "Sales: Q1/Q2" gives "Sales- Q1-Q2".
    title.replace(unsafe, QStringLiteral("-"));
    // Leading dots are removed one at a time, so "..x" becomes "x" and a title made only of dots
    // becomes empty.
    while (title.startsWith(QLatin1Char('.')))
        title.remove(0, 1);
    // A title left empty or blank by the steps above falls back to "report".
    if (title.trimmed().isEmpty())
        title = QStringLiteral("report");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A documents location that is unknown or is not an existing folder is replaced by the home
    // folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(title.trimmed() + QStringLiteral(".pdf"));
}

OutputResult printWithDialog(TqlReport& report, const ReportDocument& document, QWidget* parent,
                             ReportProgress* progress)
{
    OutputResult result;
    QPrinter printer(QPrinter::HighResolution);
    const QString path = suggestedPdfPath(report);
    // The print job is named after the suggested file's base name; for example, ".../Sales.pdf"
    // gives "Sales".
    printer.setDocName(QFileInfo(path).completeBaseName());
    // The printer is preset to a file only when no printers are installed, so the dialog then
    // opens on PDF output with this path.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        printer.setOutputFileName(path);
    QPrintDialog dialog(&printer, parent);
    // The range is never empty: a document with 0 pages still offers pages 1 to 1.
    dialog.setMinMax(1, std::max(1, document.pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return result;
    // Only the name, title and page size are copied along with the chosen pages; every other
    // document field keeps its default.
    ReportDocument part;
    part.reportName = document.reportName;
    part.title = document.title;
    part.pageSize = document.pageSize;
    // Only an explicit page range with a positive start is honoured; any other choice prints the
    // whole document.
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    if (range) {
        // The end is clamped to the page count. Example: a range of 3 to 99 on a 5-page document
        // copies pages 3, 4 and 5 (indices 2 to 4).
        for (int p = printer.fromPage(); p <= std::min(printer.toPage(), document.pageCount()); ++p)
            part.pages.push_back(document.pages[p - 1]);
    }
    const ReportDocument& pages = range ? part : document;
    report.setPrinting(true);
    // The guard clears the printing flag when this function returns, and also when writePdf or
    // printDocument throws instead of returning.
    const auto printed = qScopeGuard([&report] { report.setPrinting(false); });
    // A file goes through the PDF writer, which replaces it only once whole.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // A PDF output with a file name covers both the preset file (no printers installed) and a
        // file the user chose in the dialog.
        result.pdfPath = printer.outputFileName();
        result.ok = writePdf(pages, result.pdfPath, &result.error, progress);
    } else {
        result.ok = printDocument(pages, printer, &result.error, progress);
    }
    // A failure with no reason given still gets a message, so a non-ok result with an empty error
    // keeps meaning that the dialog was cancelled.
    if (!result.ok && result.error.isEmpty())
        result.error = QStringLiteral("The output device could not be opened.");
    return result;
}

} // namespace ReportOutput

} // namespace cave::report
