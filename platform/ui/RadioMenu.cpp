/*
 * Builds a menu whose checkable actions share one exclusive QActionGroup and re-emits the group's
 * triggered signal as entryTriggered. Entries made by addEntry are recorded in m_owned and deleted
 * by clearEntries. Actions joined through addGroupAction are only detached there, so whoever made
 * them keeps them.
 */
#include "RadioMenu.h"

#include <QActionGroup>

namespace cave::ui {

RadioMenu::RadioMenu(const QString& title, QWidget* parent) : QMenu(title, parent), m_group(new QActionGroup(this))
{
    m_group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    connect(m_group, &QActionGroup::triggered, this, &RadioMenu::entryTriggered);
}

QAction* RadioMenu::addEntry(const QString& caption, const QVariant& data, const QIcon& icon, bool checked)
{
    QAction* a = addAction(icon, caption);
    a->setData(data);
    a->setCheckable(true);
    a->setChecked(checked);
    m_group->addAction(a);
    m_owned << a;
    return a;
}

void RadioMenu::addGroupAction(QAction* action)
{
    action->setCheckable(true);
    addAction(action);
    m_group->addAction(action);
}

void RadioMenu::clearEntries()
{
    // Each group action is detached from both the group and the menu before the owned ones are
    // deleted.
    for (QAction* a : m_group->actions()) {
        m_group->removeAction(a);
        removeAction(a);
    }
    qDeleteAll(m_owned);
    m_owned.clear();
    clear();
}

QAction* RadioMenu::checkedEntry() const
{
    return m_group->checkedAction();
}

QList<QAction*> RadioMenu::entries() const
{
    return m_group->actions();
}

} // namespace cave::ui
