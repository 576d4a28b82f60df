// One group of a ribbon tab: large buttons (32 x 32 pictures, caption
// below) and small buttons stacked three high, with the group's caption
// underneath. Buttons show their action: caption, picture, hint, check, visibility.
// A collapsed group is one drop-down button listing all its commands.
#pragma once

#include <QFrame>

class QAction;
class QGridLayout;
class QLabel;
class QMenu;
class QToolButton;

namespace cave::ui {

class RibbonGroup : public QFrame {
    Q_OBJECT
  public:
    static constexpr int kLargeIcon = 32;
    static constexpr int kSmallIcon = 16;

    RibbonGroup(const QString& name, const QString& caption, QWidget* parent = nullptr);

    QString name() const { return objectName(); }
    QString caption() const;
    void setCaption(const QString& caption);

    QToolButton* addLargeButton(QAction* action);
    QToolButton* addSmallButton(QAction* action);
    // A button that opens a menu; the action gives its caption and picture.
    QToolButton* addMenuButton(QAction* action, QMenu* menu, bool large = true);
    // The button showing an action, null when the group has none.
    QToolButton* button(const QAction* action) const;

    void setCollapsed(bool collapsed);
    bool isCollapsed() const { return m_collapsed; }
    // The drop-down button shown while collapsed.
    QToolButton* collapsedButton() const { return m_collapsedButton; }
    // The width the group needs expanded or collapsed.
    int widthWhen(bool collapsed) const;
    // A group of the window's main commands: the tab folds it only when
    // every other group is folded already.
    void setFoldedLast(bool last) { m_foldedLast = last; }
    bool isFoldedLast() const { return m_foldedLast; }

  private:
    struct Entry {
        QAction* action;
        QMenu* menu;
    };
    void fillCollapsedMenu();
    void refreshCollapsedButton();

    QToolButton* makeButton(QAction* action, bool large);
    void place(QToolButton* button, bool large);

    QWidget* m_body;
    QGridLayout* m_grid;
    QLabel* m_caption;
    QToolButton* m_collapsedButton;
    QMenu* m_collapsedMenu;
    QList<Entry> m_entries;
    bool m_collapsed = false;
    bool m_foldedLast = false;
    int m_column = 0;
    int m_smallRow = 0; // next row of the current small-button column; 0 opens a new column
};

} // namespace cave::ui
