/*
 * Base for tool windows that stay on top. A body layout sits above a status bar that holds a
 * localized label and a transparency slider, and the slider's value drives window opacity. On
 * close, the window runs the subclass's closeTables(), stores the slider value, and posts its
 * closed message to the owner once, unless closeForOwner() turned that off.
 */
#include "SideWindow.h"

#include "Language.h"
#include "Settings.h"
#include "WindowPlacement.h"

#include <QCloseEvent>
#include <QLabel>
#include <QSlider>
#include <QStatusBar>
#include <QVBoxLayout>

namespace cave::shell {

SideWindow::SideWindow(const QString& formName, win::CaveMessage closed, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint), m_closedMessage(closed), m_owner(owner),
      m_body(new QVBoxLayout), m_status(new QStatusBar(this)), m_transparencyLabel(new QLabel),
      m_slider(new QSlider(Qt::Horizontal))
{
    setObjectName(formName);
    setAttribute(Qt::WA_DeleteOnClose, false); // the owner frees it
    m_slider->setObjectName(QStringLiteral("cxSpinEdit1"));
    m_slider->setRange(kMinAlpha, kMaxAlpha);
    m_slider->setFixedWidth(110);
    m_status->addWidget(m_transparencyLabel);
    m_status->addPermanentWidget(m_slider);
    m_status->setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addLayout(m_body, 1);
    layout->addWidget(m_status);
    connect(m_slider, &QSlider::valueChanged, this, &SideWindow::cxSpinEdit1PropertiesChange);
    // The stored transparency is clamped into 120..255 before it reaches the slider.
    m_slider->setValue(std::clamp(settings::GetFormTransparency(), kMinAlpha, kMaxAlpha));
    // Applied directly as well. setValue emits nothing when the value equals the slider's current
    // one, which is 120 right after setRange.
    cxSpinEdit1PropertiesChange(m_slider->value());
    resize(260, 320);
    ui::keepWindowPlacement(*this, formName);
}

void SideWindow::localise()
{
    m_transparencyLabel->setText(GetLangText(QStringLiteral("Transparency")));
}

void SideWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        localise();
    QWidget::changeEvent(event);
}

int SideWindow::transparency() const
{
    return m_slider->value();
}

void SideWindow::cxSpinEdit1PropertiesChange(int alpha)
{
    // Alpha 120 gives an opacity of about 0.47, and 255 makes the window fully opaque.
    setWindowOpacity(alpha / 255.0);
}

void SideWindow::closeForOwner()
{
    m_notifyOwner = false;
    close();
}

void SideWindow::closeEvent(QCloseEvent* event)
{
    closeTables();
    settings::SetFormTransparency(m_slider->value());
    // m_owner is a QPointer, so it reads as null once the owner is destroyed and no message is
    // posted to it.
    if (m_notifyOwner && m_owner)
        win::postCaveMessage(m_owner, m_closedMessage);
    m_notifyOwner = false; // one message however often it is closed
    event->accept();
}

} // namespace cave::shell
