/*
 * Shows a generated report page by page in a modal dialog and sends it to the printer or to a PDF
 * file. The current page is rendered into a white image at 96 dots per inch times the zoom and
 * shown in a label inside a scroll area. Every change of page or zoom goes through refresh, which
 * renders the page again and enables the page moves. The tool actions are kept in m_actions and
 * found by their ReportText. Printing and writing share a wait window, whose Cancel arrives as
 * ReportCancelled.
 */
#include "ReportPreview.h"

#include "PagePainter.h"
#include "PdfExport.h"
#include "PreviewIcons.h"
#include "ReportOutput.h"
#include "ReportWaitWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace cave::report {

namespace {

// 96 pixels an inch divided by 25.4 mm gives about 3.78 pixels a millimetre at zoom 1.
constexpr double kScreenDotsPerMm = 96.0 / 25.4;
// Writing a long document shows its wait window sooner than a print does.
constexpr int kWriteWaitAfterMs = 500;
// The height a window manager's title bar and borders may take.
constexpr int kFrameAllowance = 90;

// The page moves: their picture and key.
struct PageMove {
    ReportText command;
    QStyle::StandardPixmap icon;
    QKeySequence key;
};
const PageMove kPageMoves[] = {
    {ReportText::First, QStyle::SP_MediaSkipBackward, QKeySequence(Qt::Key_Home)},
    {ReportText::Previous, QStyle::SP_MediaSeekBackward, QKeySequence(Qt::Key_PageUp)},
    {ReportText::Next, QStyle::SP_MediaSeekForward, QKeySequence(Qt::Key_PageDown)},
    {ReportText::Last, QStyle::SP_MediaSkipForward, QKeySequence(Qt::Key_End)},
};

// The preview of the device Screen: this part of the library registers it.
const bool kPreviewRegistered = [] {
    // The registration runs when this file is initialised. Each call builds a maximised preview
    // under the active window and blocks in exec until the preview closes.
    TqlReport::setPreviewFunction([](TqlReport& report, const ReportDocument& document) {
        ReportPreview preview(report, document, QApplication::activeWindow());
        preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
        preview.exec();
    });
    return true;
}();

} // namespace

ReportPreview::ReportPreview(TqlReport& report, const ReportDocument& document, QWidget* parent)
    : QDialog(parent), m_report(report), m_document(document)
{
    // Q_UNUSED only marks the variable as used; the registration itself ran when the variable was
    // initialised.
    Q_UNUSED(kPreviewRegistered)
    setWindowTitle(report.previewCaption());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QToolBar(this);
    layout->addWidget(tools);
    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_pageView = new QLabel;
    m_scroll->setWidget(m_pageView);
    layout->addWidget(m_scroll, 1);
    m_pageLabel = new QLabel(this);

    // Page moves show their pictures (texts and keys as tips) and answer
    // Home, Page Up, Page Down and End; zoom and fit show picture and text;
    // the commands their texts.
    const auto tool = [&](ReportText t, std::function<void()> run) {
        QAction* a = addTool(t, std::move(run));
        tools->addAction(a);
        // widgetForAction works only after the action is in the toolbar. The cast is null for a
        // widget that is not a tool button, which the checks below allow for.
        auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(a));
        for (const PageMove& move : kPageMoves) {
            if (move.command != t)
                continue;
            a->setIcon(style()->standardIcon(move.icon));
            a->setShortcut(move.key);
            a->setToolTip(a->text() + QStringLiteral(" (") + move.key.toString(QKeySequence::NativeText) +
                          QLatin1Char(')'));
            if (button)
                button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
        // Print, Save as PDF and Close have no page-move entry and no drawn picture, so they get
        // no icon here.
        if (const QIcon icon = previewIcon(t, palette()); !icon.isNull()) {
            a->setIcon(icon);
            if (button)
                button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
    };
    tool(ReportText::First, [this] { showPage(0); });
    tool(ReportText::Previous, [this] { showPage(m_page - 1); });
    tool(ReportText::Next, [this] { showPage(m_page + 1); });
    tool(ReportText::Last, [this] { showPage(m_document.pageCount() - 1); });
    tools->addWidget(m_pageLabel);
    tools->addSeparator();
    tool(ReportText::ZoomIn, [this] {
        // A zoom step clears m_fitWidth so that later resizes no longer replace the chosen zoom;
        // starting from 1.0, two steps in give 1.25 and then 1.5625.
        m_fitWidth = false;
        setZoom(m_zoom * 1.25);
    });
    tool(ReportText::ZoomOut, [this] {
        m_fitWidth = false;
        setZoom(m_zoom / 1.25);
    });
    tool(ReportText::WholePage, [this] {
        m_fitWidth = false;
        setZoom(fitZoom(true));
    });
    tool(ReportText::PageWidth, [this] {
        // Page width fits once; unlike the fit chosen at the first showing, it does not follow
        // later resizes.
        m_fitWidth = false;
        setZoom(fitZoom(false));
    });
    tools->addSeparator();
    tool(ReportText::Print, [this] { print(); });
    tool(ReportText::SaveAsPdf, [this] { saveAsPdf(); });
    tool(ReportText::Close, [this] { reject(); });
    // Maximisable (a dialog is not, unless it says so); when not maximised,
    // wide enough for every tool and no larger than the screen, with room
    // for the window manager's frame.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    const QSize wanted(std::max(900, layout->sizeHint().width()), 1000);
    // The height is cut to the available screen height minus the frame allowance: a 1080-high area
    // gives 990. Without a screen, the wanted size is used unchanged.
    resize(screen() ? wanted.boundedTo(screen()->availableGeometry().size() - QSize(0, kFrameAllowance)) : wanted);
    // refresh must come last, because it enables the page-move actions, and action() finds them
    // only after every tool is added.
    refresh();
}

ReportPreview::~ReportPreview() = default;

QAction* ReportPreview::addTool(ReportText text, std::function<void()> run)
{
    // The text is taken in the report's language. The action is parented to the dialog and stored
    // with its ReportText so that action() can find it.
    auto* a = new QAction(reportText(m_report.language(), text), this);
    connect(a, &QAction::triggered, this, std::move(run));
    m_actions.append({text, a});
    return a;
}

QAction* ReportPreview::action(ReportText text) const
{
    for (const auto& [t, a] : m_actions) {
        if (t == text)
            return a;
    }
    return nullptr;
}

QString ReportPreview::pageLabelText() const
{
    // The first placeholder gets the 1-based page, or 0 for a document without pages; the second
    // gets the page count.
    return reportText(m_report.language(), ReportText::PageOfPages)
        .arg(m_document.pageCount() ? m_page + 1 : 0)
        .arg(m_document.pageCount());
}

void ReportPreview::showPage(int page)
{
    // With no pages the upper bound is max(0, -1) = 0, so the page stays 0; Next on the last page
    // stays there.
    m_page = std::clamp(page, 0, std::max(0, m_document.pageCount() - 1));
    refresh();
}

void ReportPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first showing decides the fit, so showing the dialog again keeps the zoom the user
    // chose.
    if (m_shown)
        return;
    m_shown = true;
    // A page wider than the view is shown at the view's width, also as the
    // window takes its final size, until the user zooms.
    m_fitWidth = m_document.pageSize.width() * kScreenDotsPerMm * m_zoom > m_scroll->viewport()->width();
    if (m_fitWidth)
        setZoom(fitZoom(false));
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_fitWidth)
        setZoom(fitZoom(false));
}

void ReportPreview::setZoom(double zoom)
{
    // The zoom is held between 10 % and 800 %, so repeated steps stop at either end.
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    refresh();
}

double ReportPreview::fitZoom(bool wholePage) const
{
    // 16 pixels are kept free each way. A 900-pixel viewport and an A4 page of about 794 pixels
    // give (900 - 16) / 794 ≈ 1.11.
    const QSize room = m_scroll->viewport()->size() - QSize(16, 16);
    const double w = m_document.pageSize.width() * kScreenDotsPerMm;
    const double h = m_document.pageSize.height() * kScreenDotsPerMm;
    const double byWidth = room.width() / w;
    // The whole page takes the smaller of the two ratios, so that both width and height fit.
    return wholePage ? std::min(byWidth, room.height() / h) : byWidth;
}

QImage ReportPreview::renderPage(int page, double zoom) const
{
    const double dotsPerMm = kScreenDotsPerMm * zoom;
    const QSize size(int(m_document.pageSize.width() * dotsPerMm + 0.5),
                     int(m_document.pageSize.height() * dotsPerMm + 0.5));
    QImage image(size, QImage::Format_RGB32);
    // 3.78 pixels a millimetre at zoom 1 gives about 3780 dots a metre, which records the
    // resolution the page is drawn at.
    const int dpm = int(dotsPerMm * 1000 + 0.5);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    // A page outside the document, such as page 0 of an empty one, comes back as a blank white
    // image.
    if (page < 0 || page >= m_document.pageCount())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PagePainter(painter, dotsPerMm).paint(m_document.pages[page]);
    return image;
}

void ReportPreview::refresh()
{
    m_pageView->setPixmap(QPixmap::fromImage(renderPage(m_page, m_zoom)));
    m_pageView->adjustSize();
    m_pageLabel->setText(QLatin1Char(' ') + pageLabelText() + QLatin1Char(' '));
    // With no pages last is -1, so Next and Last are disabled along with First and Previous.
    const int last = m_document.pageCount() - 1;
    action(ReportText::First)->setEnabled(m_page > 0);
    action(ReportText::Previous)->setEnabled(m_page > 0);
    action(ReportText::Next)->setEnabled(m_page < last);
    action(ReportText::Last)->setEnabled(m_page < last);
}

std::unique_ptr<ReportWaitWindow> ReportPreview::writingWindow() const
{
    const ReportLanguage language = m_report.language();
    const QString paging = reportText(language, ReportText::PageOfPages);
    WaitTexts texts{windowTitle(), reportText(language, ReportText::WritingPdf), paging, paging, paging,
                    paging,        reportText(language, ReportText::Cancel)};
    // The window needs a non-const parent, hence the const_cast; the PageOfPages text fills each
    // of the four middle entries.
    return std::make_unique<ReportWaitWindow>(texts, kWriteWaitAfterMs, const_cast<ReportPreview*>(this));
}

void ReportPreview::print()
{
    OutputResult printed;
    try {
        // The wait window lives only inside the try, so it is gone before any warning box appears.
        const auto wait = writingWindow();
        printed = ReportOutput::printWithDialog(m_report, m_document, this, wait.get());
    } catch (const ReportCancelled&) {
        return; // a file is left as it was; a printer job ends where it was stopped
    }
    // An empty error without ok is treated as a cancelled dialog, which needs no message.
    if (printed.ok || printed.error.isEmpty())
        return; // printed, or the dialog was cancelled
    QMessageBox::warning(this, windowTitle(),
                         reportText(m_report.language(), ReportText::PrintFailed) + QLatin1Char('\n') + printed.error);
}

bool ReportPreview::saveAsPdf()
{
    const ReportLanguage language = m_report.language();
    QFileDialog dialog(this, reportText(language, ReportText::SaveAsPdf), ReportOutput::suggestedPdfPath(m_report),
                       reportText(language, ReportText::PdfFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds the suffix to a name typed without one before it asks about replacing.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    QString path = dialog.selectedFiles().constFirst();
    // Only when the suffix is added here does this code ask about replacing a file, and then only
    // if the file exists, with No as the default answer.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        // Another suffix ("Achats 2024.03"): the dialog asked about the name without ours.
        path += QStringLiteral(".pdf");
        if (QFileInfo::exists(path) &&
            QMessageBox::question(this, windowTitle(),
                                  reportText(language, ReportText::ReplaceFile).arg(QDir::toNativeSeparators(path)),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return false;
    }
    return saveAsPdf(path);
}

bool ReportPreview::saveAsPdf(const QString& path)
{
    QString error;
    try {
        const auto wait = writingWindow();
        if (writePdf(m_document, path, &error, wait.get()))
            return true;
    } catch (const ReportCancelled&) {
        return false; // nothing written: an older file stays whole
    }
    // writePdf fills error on failure, and the error becomes the argument of the SaveFailed text.
    QMessageBox::warning(this, windowTitle(), reportText(m_report.language(), ReportText::SaveFailed).arg(error));
    return false;
}

} // namespace cave::report
