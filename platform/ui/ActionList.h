// The named actions of a window ("A_New", "A_ShowAll"...): created once,
// found by name, check-able ones and exclusive radio groups.
#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>

class QAction;
class QActionGroup;

namespace cave::ui {

class ActionList : public QObject {
    Q_OBJECT
  public:
    explicit ActionList(QObject* parent = nullptr);

    // name is the action's object name; a second add of the same name answers the first action.
    QAction* add(const QString& name, const QString& caption = QString(), bool checkable = false);
    // A check-able action in an exclusive group.
    QAction* addRadio(const QString& group, const QString& name, const QString& caption = QString());
    QActionGroup* radioGroup(const QString& group);

    QAction* action(const QString& name) const; // null when unknown
    QStringList names() const { return m_order; }
    bool setCaption(const QString& name, const QString& caption);
    bool setHint(const QString& name, const QString& hint);
    bool setChecked(const QString& name, bool checked);
    bool isChecked(const QString& name) const;

  private:
    QHash<QString, QAction*> m_actions;
    QHash<QString, QActionGroup*> m_groups;
    QStringList m_order;
};

} // namespace cave::ui
