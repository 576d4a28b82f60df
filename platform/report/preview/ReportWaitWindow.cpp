/*
 * A modal wait window that doubles as the report engine's progress sink. Each progress() call
 * records the stage and counts and throttles itself to one pass every 40 ms. A pass shows the
 * window once showAfterMs has elapsed since construction, refreshes the step text and bar, and
 * pumps the event loop. The Cancel button, Esc and closing the window only set a flag, and the
 * next progress() call turns it into a thrown ReportCancelled. finished() hides the window and
 * keeps later calls from showing it again.
 */
#include "ReportWaitWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace cave::report {

namespace {

// Minimum gap between event-loop passes; progress calls that come sooner only store the new stage
// and counts.
constexpr qint64 kEventsEveryMs = 40;

} // namespace

ReportWaitWindow::ReportWaitWindow(const WaitTexts& texts, int showAfterMs, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint),
      m_texts(texts), m_showAfterMs(showAfterMs), m_step(new QLabel(this)), m_bar(new QProgressBar(this)),
      m_cancel(new QPushButton(texts.cancel, this))
{
    setObjectName(QStringLiteral("ReportWait"));
    setWindowTitle(texts.title);
    setWindowModality(Qt::ApplicationModal);
    auto* wait = new QLabel(texts.pleaseWait, this);
    wait->setObjectName(QStringLiteral("lbl_PleaseWait"));
    QFont bold = wait->font();
    bold.setBold(true);
    wait->setFont(bold);
    m_step->setObjectName(QStringLiteral("lbl_Step"));
    m_bar->setTextVisible(false);
    m_cancel->setObjectName(QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 14);
    layout->addWidget(wait);
    layout->addWidget(m_step);
    layout->addWidget(m_bar);
    layout->addLayout(buttons);
    setMinimumWidth(420);
    connect(m_cancel, &QPushButton::clicked, this, &ReportWaitWindow::cancel);
    // The clock starts here, so the showAfterMs delay counts from construction rather than from
    // the first progress call.
    m_clock.start();
}

ReportWaitWindow::~ReportWaitWindow() = default;

QString ReportWaitWindow::progressText() const
{
    const QString done = QString::number(m_done);
    switch (m_stage) {
    case Stage::Reading:
        // A copy is edited, so m_texts keeps its %1 placeholder for the next call.
        return QString(m_texts.reading).replace(QLatin1String("%1"), done);
    case Stage::Counting:
        return QString(m_texts.counting).replace(QLatin1String("%1"), done);
    case Stage::Paging:
        // A known total gives, for done 3 and total 7, "Page 3 of 7"; a total of 0 or less falls
        // back to "Page 3".
        if (m_total > 0)
            return QString(m_texts.paging)
                .replace(QLatin1String("%1"), done)
                .replace(QLatin1String("%2"), QString::number(m_total));
        return QString(m_texts.page).replace(QLatin1String("%1"), done);
    }
    return {};
}

void ReportWaitWindow::progress(Stage stage, int done, int total)
{
    // Checked before anything else, so a cancel that arrived between calls stops the work even
    // when this call would be throttled.
    if (m_cancelled)
        throw ReportCancelled();
    m_stage = stage;
    m_done = done;
    m_total = total;
    const qint64 now = m_clock.elapsed();
    // m_lastEvents starts at -1, so the first call always gets a pass; with the last pass at 100
    // ms, a call at 130 returns early and one at 140 goes on.
    if (m_lastEvents >= 0 && now - m_lastEvents < kEventsEveryMs)
        return;
    m_lastEvents = now;
    // m_finished keeps a late progress call from showing the window again after the work has
    // ended.
    if (!isVisible() && !m_finished && now >= m_showAfterMs)
        appear();
    if (isVisible())
        showStep();
    // While hidden, user input is held back so clicks cannot reach other windows before the modal
    // window exists to block them.
    QCoreApplication::processEvents(isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    // Catches a click, Esc or close that was delivered by the events just processed.
    if (m_cancelled)
        throw ReportCancelled();
}

void ReportWaitWindow::finished()
{
    // The flag also makes a later close count as a plain close rather than a cancel.
    m_finished = true;
    hide();
}

void ReportWaitWindow::appear()
{
    // Sized first so that rect() reflects the laid-out contents when the window is centred.
    adjustSize();
    const QWidget* over = QApplication::activeWindow();
    // Centres over the active window unless that is this one, else over the primary screen's free
    // area; with neither, the position is left alone.
    const QRect area = over && over != this            ? over->frameGeometry()
                       : QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry()
                                                       : QRect();
    if (area.isValid())
        move(area.center() - rect().center());
    show();
    raise();
    activateWindow();
}

void ReportWaitWindow::showStep()
{
    m_step->setText(progressText());
    // The bar only has an end while paging with a known total; done is clamped so a count past the
    // total shows a full bar.
    if (m_stage == Stage::Paging && m_total > 0) {
        m_bar->setRange(0, m_total);
        m_bar->setValue(std::min(m_done, m_total));
    } else {
        m_bar->setRange(0, 0); // busy
    }
}

void ReportWaitWindow::cancel()
{
    m_cancelled = true;
    // Disabling prevents repeated clicks; the work stops only at the next progress call.
    m_cancel->setEnabled(false);
}

void ReportWaitWindow::closeEvent(QCloseEvent* event)
{
    // Before finished(), closing cancels the print; the close is accepted either way, so the
    // window goes away.
    if (!m_finished)
        cancel();
    event->accept();
}

void ReportWaitWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc is consumed here and does not close the window; every other key goes to the base
    // handler.
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace cave::report
