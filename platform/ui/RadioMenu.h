// A drop-down menu whose entries form one exclusive radio group (language,
// skin and notation menus). Entries carry a value in their data.
#pragma once

#include <QMenu>

class QActionGroup;

namespace cave::ui {

class RadioMenu : public QMenu {
    Q_OBJECT
  public:
    explicit RadioMenu(const QString& title = QString(), QWidget* parent = nullptr);

    QAction* addEntry(const QString& caption, const QVariant& data = QVariant(), const QIcon& icon = QIcon(),
                      bool checked = false);
    // An existing action (an "A_" action) joins the group.
    void addGroupAction(QAction* action);
    void clearEntries();
    QAction* checkedEntry() const;
    QList<QAction*> entries() const;

  signals:
    void entryTriggered(QAction* entry);

  private:
    QActionGroup* m_group;
    QList<QAction*> m_owned;
};

} // namespace cave::ui
