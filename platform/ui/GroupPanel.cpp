/*
 * Lays out a disabled hint label, one button per grouped column and a trailing stretch in one row;
 * setGroups deletes and rebuilds all buttons, and a click emits removeRequested with that button's
 * column id.
 */
#include "GroupPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace cave::ui {

GroupPanel::GroupPanel(QWidget* parent) : QWidget(parent), m_layout(new QHBoxLayout(this)), m_hint(new QLabel(this))
{
    m_layout->setContentsMargins(4, 2, 4, 2);
    m_hint->setEnabled(false);
    m_layout->addWidget(m_hint);
    m_layout->addStretch();
}

void GroupPanel::setHint(const QString& hint)
{
    m_hint->setText(hint);
}

void GroupPanel::setGroups(const QList<QPair<QString, QString>>& groups)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_hint->setVisible(groups.isEmpty());
    // Slot 0 is the hint and the stretch stays last, so buttons land in slots 1, 2, … in list
    // order.
    int at = 1;
    for (const auto& [id, caption] : groups) {
        auto* button = new QToolButton(this);
        button->setText(caption + QStringLiteral("  \u2715"));
        button->setAutoRaise(false);
        connect(button, &QToolButton::clicked, this, [this, id = id] { emit removeRequested(id); });
        m_layout->insertWidget(at++, button);
        m_buttons.append(button);
    }
}

} // namespace cave::ui
