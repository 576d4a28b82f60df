/*
 * Mirrors a QAction on a push button: follow copies its text, hint, icon, enabled and visible
 * state, and runs again on each changed signal.
 */
#include "ActionButton.h"

#include <QAction>

namespace cave::forms {

ActionButton::ActionButton(QAction* action, QWidget* parent) : QPushButton(parent), m_action(action)
{
    setIconSize(QSize(32, 32));
    connect(action, &QAction::changed, this, &ActionButton::follow);
    connect(this, &QPushButton::clicked, action, [action] {
        if (action->isEnabled())
            action->trigger();
    });
    follow();
}

void ActionButton::follow()
{
    setText(m_action->text());
    // A hint equal to the caption is dropped.
    setToolTip(m_action->toolTip() == m_action->text() ? QString() : m_action->toolTip());
    setIcon(m_action->icon());
    setEnabled(m_action->isEnabled());
    setVisible(m_action->isVisible());
}

} // namespace cave::forms
