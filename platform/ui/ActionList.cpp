/*
 * Keeps a window's actions by name, each one owned by the list as a Qt child and remembered in
 * creation order for names(). Adding a name twice answers the existing action, and addRadio puts a
 * check-able action into an exclusive group that is created on first use. The setters look the
 * name up and answer whether it was known.
 */
#include "ActionList.h"

#include <QAction>
#include <QActionGroup>

namespace cave::ui {

ActionList::ActionList(QObject* parent) : QObject(parent)
{
}

QAction* ActionList::add(const QString& name, const QString& caption, bool checkable)
{
    // A repeated add returns the first action unchanged and ignores the new caption and check-able
    // flag; through addRadio, that existing action still joins the group.
    if (QAction* existing = action(name))
        return existing;
    // An empty caption shows the name instead.
    auto* a = new QAction(caption.isEmpty() ? name : caption, this);
    a->setObjectName(name);
    a->setCheckable(checkable);
    m_actions.insert(name, a);
    m_order << name;
    return a;
}

QAction* ActionList::addRadio(const QString& group, const QString& name, const QString& caption)
{
    QAction* a = add(name, caption, true);
    radioGroup(group)->addAction(a);
    return a;
}

QActionGroup* ActionList::radioGroup(const QString& group)
{
    // The reference into the hash inserts a null entry for a new group, which is then created in
    // place.
    QActionGroup*& g = m_groups[group];
    if (!g) {
        g = new QActionGroup(this);
        g->setObjectName(group);
        g->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    }
    return g;
}

QAction* ActionList::action(const QString& name) const
{
    return m_actions.value(name, nullptr);
}

bool ActionList::setCaption(const QString& name, const QString& caption)
{
    QAction* a = action(name);
    if (a)
        a->setText(caption);
    // The pointer converts to false when the name is unknown.
    return a;
}

bool ActionList::setHint(const QString& name, const QString& hint)
{
    QAction* a = action(name);
    if (a) {
        a->setToolTip(hint);
        a->setStatusTip(hint);
    }
    return a;
}

bool ActionList::setChecked(const QString& name, bool checked)
{
    QAction* a = action(name);
    if (a)
        a->setChecked(checked);
    return a;
}

bool ActionList::isChecked(const QString& name) const
{
    const QAction* a = action(name);
    return a && a->isChecked();
}

} // namespace cave::ui
