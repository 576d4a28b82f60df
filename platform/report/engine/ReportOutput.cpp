#include "ReportOutput.h"

#include "CheckedWrite.h"
#include "PdfExport.h"
#include "TqlReport.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

namespace cave::report {

namespace ReportOutput {

namespace {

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
    const QRegularExpression pattern(QLatin1Char('^') + QRegularExpression::escape(name) +
                                     QStringLiteral("-(\\d+)\\.(pdf|json)$"));
    int highest = 0;
    for (const QString& file : folder.entryList(QDir::Files)) {
        const auto m = pattern.match(file);
        if (m.hasMatch())
            highest = std::max(highest, m.captured(1).toInt());
    }
    return highest + 1;
}

bool writeJson(const ReportDocument& document, const QString& path, QString* error)
{
    const Status written = writeFileWhole(path, document.toJson().toJson(QJsonDocument::Indented));
    if (!written)
        *error = written.error();
    return written.ok();
}

} // namespace

QString batchFolder()
{
    return qEnvironmentVariable("CORKHAVEN_REPORT_OUTPUT");
}

OutputResult writeBatch(const TqlReport& report, const ReportDocument& document, const QString& folderPath)
{
    OutputResult result;
    QDir folder(folderPath);
    if (!folder.exists() && !QDir().mkpath(folderPath)) {
        result.error = QStringLiteral("The report output folder %1 cannot be created.").arg(folderPath);
        return result;
    }
    const QString name = outputName(report);
    const int n = nextNumber(folder, name);
    result.pdfPath = folder.filePath(QStringLiteral("%1-%2.pdf").arg(name).arg(n));
    result.jsonPath = folder.filePath(QStringLiteral("%1-%2.json").arg(name).arg(n));
    QString error;
    if (!writePdf(document, result.pdfPath, &error) || !writeJson(document, result.jsonPath, &error)) {
        result.error = QStringLiteral("The report output could not be written: %1").arg(error);
        return result;
    }
    result.ok = true;
    return result;
}

bool printWithDialog(TqlReport& report, const ReportDocument& document, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.previewCaption().isEmpty() ? report.name() : report.previewCaption());
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, std::max(1, document.pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    report.setPrinting(true);
    QString error;
    bool ok = false;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        ReportDocument part;
        part.reportName = document.reportName;
        part.pageSize = document.pageSize;
        for (int p = printer.fromPage(); p <= std::min(printer.toPage(), document.pageCount()); ++p)
            part.pages.push_back(document.pages[p - 1]);
        ok = printDocument(part, printer, &error);
    } else {
        ok = printDocument(document, printer, &error);
    }
    report.setPrinting(false);
    return ok;
}

} // namespace ReportOutput

} // namespace cave::report
