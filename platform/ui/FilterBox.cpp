/*
 * Lays out a clear button beside a plain-text label of the filter description; the button emits
 * clearRequested and is enabled only while the description is not empty.
 */
#include "FilterBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace cave::ui {

FilterBox::FilterBox(QWidget* parent) : QWidget(parent), m_text(new QLabel(this)), m_clear(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 1, 4, 1);
    m_clear->setText(QStringLiteral("\u2715"));
    m_clear->setAutoRaise(true);
    m_text->setTextFormat(Qt::PlainText);
    layout->addWidget(m_clear);
    layout->addWidget(m_text, 1);
    connect(m_clear, &QToolButton::clicked, this, &FilterBox::clearRequested);
    // Starting with an empty description leaves the clear button disabled.
    setFilterDescription(QString());
}

void FilterBox::setFilterDescription(const QString& text)
{
    m_text->setText(text);
    m_clear->setEnabled(!text.isEmpty());
}

QString FilterBox::filterDescription() const
{
    return m_text->text();
}

void FilterBox::setClearText(const QString& text)
{
    m_clear->setToolTip(text);
}

} // namespace cave::ui
