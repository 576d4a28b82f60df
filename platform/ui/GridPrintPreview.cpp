/*
 * A dialog that shows the grid's pages in a QPrintPreviewWidget, which asks m_painter to render
 * onto the dialog's own printer each time it needs pages. Toolbar actions are created by addTool
 * and named by their text key, so toolAction can find them. Printing and PDF export render again
 * onto a new printer or into a file while a cancellable progress runs. Page setup hands the new
 * settings to the painter and to the preview printer, then asks for a new preview. Preview render
 * failures are shown later through a queued message, with at most one waiting at a time.
 */
#include "GridPrintPreview.h"

#include "LongWork.h"
#include "MessageBox.h"
#include "PageSetupDialog.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace cave::ui {

// m_printer is declared before m_preview, so the printer exists when the widget is given its
// pointer.
GridPrintPreview::GridPrintPreview(const GridExportData& data, const GridPrintSettings& settings,
                                   const PrintTexts& texts, QWidget* parent)
    : QDialog(parent), m_texts(texts), m_painter(data, settings, texts),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      m_preview(new QPrintPreviewWidget(m_printer.get(), this)), m_tools(new QToolBar(this)),
      m_pageLabel(new QLabel(this))
{
    setWindowTitle(texts.text("sdxPreviewCaption"));
    m_printer->setPageLayout(settings.pageLayout());
    m_printer->setDocName(data.title);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        // The failure is passed on rather than shown here, because this runs while the preview is
        // being painted.
        if (const OpResult painted = m_painter.renderTo(*printer); !painted)
            reportRenderFailure(painted.error());
    });
    // The page label is refreshed after each change of the preview.
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &GridPrintPreview::updatePageLabel);

    addTool("sdxPrint", "sdxPrintHint", [this] { print(); });
    addTool("sdxPageSetup", "sdxPageSetupHint", [this] { pageSetup(); });
    addTool("sdxExportToPDF", "sdxExportToPDFHint", [this] { exportPdf(); });
    m_tools->addSeparator();
    addTool("sdxZoomIn", nullptr, [this] { m_preview->zoomIn(); });
    addTool("sdxZoomOut", nullptr, [this] { m_preview->zoomOut(); });
    addTool("sdxZoomPageWidth", nullptr, [this] { m_preview->fitToWidth(); });
    addTool("sdxZoomWholePage", nullptr, [this] { m_preview->fitInView(); });
    m_tools->addSeparator();
    addTool("sdxGotoFirstPage", nullptr, [this] { m_preview->setCurrentPage(1); });
    addTool("sdxGotoPrevPage", nullptr, [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); });
    addTool("sdxGotoNextPage", nullptr, [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
    addTool("sdxGotoLastPage", nullptr, [this] { m_preview->setCurrentPage(pageCount()); });
    m_tools->addWidget(m_pageLabel);
    m_tools->addSeparator();
    addTool("sdxClosePreview", "sdxClosePreviewHint", [this] { accept(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tools);
    layout->addWidget(m_preview, 1);
    resize(900, 650);
}

GridPrintPreview::~GridPrintPreview() = default;

QAction* GridPrintPreview::addTool(const char* key, const char* hintKey, std::function<void()> run)
{
    QAction* a = m_tools->addAction(m_texts.text(key));
    // The key becomes the object name that toolAction searches for.
    a->setObjectName(QLatin1String(key));
    if (hintKey)
        a->setToolTip(m_texts.text(hintKey));
    // With the dialog as context, the connection ends when the dialog is destroyed.
    connect(a, &QAction::triggered, this, std::move(run));
    return a;
}

QAction* GridPrintPreview::toolAction(const char* key) const
{
    return m_tools->findChild<QAction*>(QLatin1String(key));
}

int GridPrintPreview::pageCount() const
{
    return m_preview->pageCount();
}

void GridPrintPreview::updatePageLabel()
{
    // The current page fills the text's lowest-numbered marker and the page count the next one;
    // the spaces pad the label in the toolbar.
    m_pageLabel->setText(QStringLiteral("  ") +
                         m_texts.text("sdxPageOfPages").arg(m_preview->currentPage()).arg(m_preview->pageCount()) +
                         QStringLiteral("  "));
}

void GridPrintPreview::reportRenderFailure(const QString& error)
{
    // Later failures are dropped while a message is still queued, so one repaint yields a single
    // box.
    if (m_renderFailurePending)
        return;
    m_renderFailurePending = true;
    // The zero-delay timer shows the box once control returns to the event loop, outside the
    // painting.
    QTimer::singleShot(0, this, [this, error] {
        m_renderFailurePending = false;
        keyedMessageBox(QStringLiteral("sdxPrintFailed"), error, windowTitle(), mb::IconWarning, this);
    });
}

void GridPrintPreview::print()
{
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        QMessageBox::information(this, windowTitle(), m_texts.text("sdxNoPrinters"));
        return;
    }
    // A separate printer, so that choices made in the print dialog leave the preview's printer as
    // it was.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_painter.settings().pageLayout());
    printer.setDocName(m_printer->docName());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    OpResult printed;
    try {
        // A long grid takes a while: the windows keep painting; Cancel ends the job where it is.
        LongWork work(m_texts.text("sdxPrint"), this, m_texts.text("sdxBtnCancel"));
        printed = m_painter.renderTo(printer, [&work](int page, int pages) { work.step(page, pages); });
    } catch (const WorkCancelled&) {
        // A cancelled job returns without a message.
        return;
    }
    if (!printed)
        QMessageBox::warning(this, windowTitle(), printed.error());
}

void GridPrintPreview::pageSetup()
{
    PageSetupDialog dialog(m_painter.settings(), m_texts, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The painter gets the settings before updatePreview, so the new pages are rendered with them.
    m_painter.setSettings(dialog.settings());
    m_printer->setPageLayout(dialog.settings().pageLayout());
    m_preview->updatePreview();
}

void GridPrintPreview::exportPdf()
{
    QFileDialog dialog(this, m_texts.text("sdxPDFDialogCaption"), QString(), m_texts.text("sdxPDFFileFilter"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds the suffix to a name typed without one before it asks about replacing.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // A dialog closed with no file is treated as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString path = dialog.selectedFiles().constFirst();
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        // Another suffix ("Cave 2024.03"): the dialog asked about the name without ours.
        path += QStringLiteral(".pdf");
        // The answer defaults to No, so an existing file is only replaced by explicit consent.
        if (QFileInfo::exists(path) &&
            keyedMessageBox(QStringLiteral("sdxFileExists"),
                            m_texts.text("sdxFileExists").arg(QDir::toNativeSeparators(path)), windowTitle(),
                            mb::YesNo | mb::IconQuestion | mb::DefButton2, this) != IDYES)
            return;
    }
    OpResult written;
    try {
        // Cancel keeps an older file of that name whole.
        LongWork work(m_texts.text("sdxExportToPDF"), this, m_texts.text("sdxBtnCancel"));
        written = m_painter.writePdf(path, [&work](int page, int pages) { work.step(page, pages); });
    } catch (const WorkCancelled&) {
        return;
    }
    // A failed export shows the error text from writePdf.
    if (!written)
        keyedMessageBox(QStringLiteral("sdxCannotWriteFile"), written.error(), windowTitle(), mb::IconWarning, this);
}

} // namespace cave::ui
