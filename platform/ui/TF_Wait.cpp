/*
 * A frameless, fixed-size wait dialog with a label and a progress bar, whose mode is chosen by
 * setBusy or setRange. addCancel grows the window by the button's height and wires the button to
 * cancelPressed. reject, reached by Esc, only clicks that button while it is enabled, so the
 * dialog closes only when the caller closes it. Progress updates repaint at once, and showCentred
 * processes pending non-input events, so the window and bar are drawn even while the caller works
 * on the GUI thread.
 */
#include "TF_Wait.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace cave::ui {

TF_Wait::TF_Wait(const QString& text, QWidget* centreOn)
    : QDialog(centreOn, Qt::Dialog | Qt::FramelessWindowHint), m_centreOn(centreOn), m_label(new QLabel(text, this)),
      m_bar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("F_Wait"));
    setFixedSize(kWidth, kHeight);
    m_label->setObjectName(QStringLiteral("lbl_PleaseWait"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    QFont bold = m_label->font();
    bold.setBold(true);
    // Bold at 1.3 times the inherited size, so 9 pt becomes 11.7 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    m_label->setFont(bold);
    m_bar->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 20);
    layout->addWidget(m_label, 1);
    layout->addWidget(m_bar);
    // Starts in busy mode until setRange is called.
    setBusy();
}

void TF_Wait::addCancel(const QString& text)
{
    // A second call is ignored and keeps the first button and its text.
    if (m_cancel)
        return;
    m_cancel = new QPushButton(text, this);
    m_cancel->setObjectName(QStringLiteral("Cancel"));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_cancel);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    // The height grows by the button's size hint plus 8 pixels; the width stays kWidth.
    setFixedSize(kWidth, kHeight + m_cancel->sizeHint().height() + 8);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        // Disabled on the first click, so further clicks and Esc emit no more cancel signals.
        m_cancel->setEnabled(false);
        emit cancelPressed();
    });
}

void TF_Wait::reject()
{
    // Without an enabled Cancel button, Esc does nothing, because QDialog::reject is never called.
    if (m_cancel && m_cancel->isEnabled())
        m_cancel->click();
}

void TF_Wait::setText(const QString& text)
{
    m_label->setText(text);
}

void TF_Wait::setBusy()
{
    // A 0..0 range makes the bar show a busy indicator instead of a fill.
    m_bar->setRange(0, 0);
}

void TF_Wait::setRange(int minimum, int maximum)
{
    // A maximum below the minimum is raised to it: setRange(5, 2) gives 5..5, which step then
    // treats as having no range.
    m_bar->setRange(minimum, std::max(minimum, maximum));
    m_bar->setValue(minimum);
}

void TF_Wait::setPosition(int position)
{
    m_bar->setValue(position);
    // Repaints at once, so the bar updates while the caller's work keeps the event loop from
    // running.
    m_bar->repaint();
}

void TF_Wait::step()
{
    // Busy and empty ranges are left alone; otherwise the value stops at the maximum.
    if (m_bar->maximum() > m_bar->minimum())
        setPosition(std::min(m_bar->value() + 1, m_bar->maximum()));
}

void TF_Wait::showCentred()
{
    QRect area;
    // A hidden parent is passed over in favour of the primary screen's available area.
    if (m_centreOn && m_centreOn->isVisible())
        area = m_centreOn->frameGeometry();
    else if (const QScreen* screen = QApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    // User input is excluded, so no clicks reach the application while the window gets its first
    // paint.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace cave::ui
