#include "PdfExport.h"

#include "PagePainter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace cave::report {

namespace {

constexpr int kPdfResolution = 1200;

QPageLayout layoutOf(const ReportDocument& document)
{
    const QSizeF size = document.pageSize;
    const bool landscape = size.width() > size.height();
    const QSizeF portrait = landscape ? size.transposed() : size;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

bool paintPages(const ReportDocument& document, QPagedPaintDevice& device, double dotsPerMm, QString* error)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QStringLiteral("The output device could not be opened.");
        return false;
    }
    PagePainter pagePainter(painter, dotsPerMm);
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0)
            device.newPage();
        pagePainter.paint(document.pages[i]);
    }
    painter.end();
    return true;
}

} // namespace

bool writePdf(const ReportDocument& document, QIODevice& device, QString* error)
{
    QPdfWriter writer(&device);
    writer.setResolution(kPdfResolution);
    writer.setCreator(QStringLiteral("Corkhaven"));
    writer.setTitle(document.title.isEmpty() ? document.reportName : document.title);
    writer.setPageLayout(layoutOf(document));
    return paintPages(document, writer, kPdfResolution / 25.4, error);
}

bool writePdf(const ReportDocument& document, const QString& path, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (!writePdf(document, file, error)) {
        file.cancelWriting();
        return false;
    }
    // The writer does not check its writes: a refused write shows here, and
    // with Qt 6.4 commit() would rename a short file over the old one.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool printDocument(const ReportDocument& document, QPrinter& printer, QString* error)
{
    printer.setPageLayout(layoutOf(document));
    printer.setFullPage(true);
    return paintPages(document, printer, printer.resolution() / 25.4, error);
}

} // namespace cave::report
