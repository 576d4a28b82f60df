/*
 * Renders a ReportDocument to PDF or to a printer with PagePainter. Both paths set a zero-margin
 * page layout from the document's page size and paint every page in turn through paintPages, which
 * reports progress once per page. The path overload writes through a CheckedSaveFile, so a
 * painting failure and a write failure both surface in its status.
 */
#include "PdfExport.h"

#include "CheckedWrite.h"
#include "PagePainter.h"
#include "ReportProgress.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace cave::report {

namespace {

// 1200 dpi gives 1200 / 25.4 ≈ 47.24 dots per mm for PagePainter.
constexpr int kPdfResolution = 1200;

QPageLayout layoutOf(const ReportDocument& document)
{
    const QSizeF size = document.pageSize;
    // E.g. 297×210 mm becomes a 210×297 page size with Landscape orientation.
    const bool landscape = size.width() > size.height();
    const QSizeF portrait = landscape ? size.transposed() : size;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

bool paintPages(const ReportDocument& document, QPagedPaintDevice& device, double dotsPerMm, QString* error,
                ReportProgress* progress)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QStringLiteral("The output device could not be opened.");
        return false;
    }
    PagePainter pagePainter(painter, dotsPerMm);
    for (int i = 0; i < document.pageCount(); ++i) {
        if (progress)
            progress->progress(ReportProgress::Stage::Paging, i + 1, document.pageCount());
        // A new page is started before every page except the first, and a document with no pages
        // only opens and closes the painter.
        if (i > 0)
            device.newPage();
        pagePainter.paint(document.pages[i]);
    }
    painter.end();
    return true;
}

} // namespace

bool writePdf(const ReportDocument& document, QIODevice& device, QString* error, ReportProgress* progress)
{
    QPdfWriter writer(&device);
    writer.setResolution(kPdfResolution);
    writer.setCreator(QStringLiteral("Corkhaven"));
    // The PDF title falls back to the report name when the report has no title.
    writer.setTitle(document.title.isEmpty() ? document.reportName : document.title);
    writer.setPageLayout(layoutOf(document));
    return paintPages(document, writer, kPdfResolution / 25.4, error, progress);
}

bool writePdf(const ReportDocument& document, const QString& path, QString* error, ReportProgress* progress)
{
    CheckedSaveFile file(path);
    Status status = file.open();
    if (status) {
        QString painted;
        if (!writePdf(document, file.device(), &painted, progress))
            file.fail(painted);
        status = file.commit();
    }
    if (!status && error)
        *error = status.error();
    return status.ok();
}

bool printDocument(const ReportDocument& document, QPrinter& printer, QString* error, ReportProgress* progress)
{
    printer.setPageLayout(layoutOf(document));
    // Full-page mode puts the painter's origin at the paper's corner, matching the page model's
    // coordinates.
    printer.setFullPage(true);
    return paintPages(document, printer, printer.resolution() / 25.4, error, progress);
}

} // namespace cave::report
