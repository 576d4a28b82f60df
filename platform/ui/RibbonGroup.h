// One group of a ribbon tab: large buttons (32 x 32 pictures, caption
// below) and small buttons stacked three high, with the group's caption
// underneath. Buttons show their action: caption, picture, hint, check.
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

private:
    QToolButton* makeButton(QAction* action, bool large);
    void place(QToolButton* button, bool large);

    QGridLayout* m_grid;
    QLabel* m_caption;
    int m_column = 0;
    int m_smallRow = 0;   // next row of the current small-button column; 0 opens a new column
};

} // namespace cave::ui
