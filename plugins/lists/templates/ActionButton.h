// A push button that follows an action: caption, hint, picture, enabled and
// visible state; clicking it triggers the action.
#pragma once

#include <QPushButton>

class QAction;

namespace cave::forms {

class ActionButton : public QPushButton {
    Q_OBJECT
  public:
    ActionButton(QAction* action, QWidget* parent);
    QAction* action() const { return m_action; }

  private:
    void follow();

    QAction* m_action;
};

} // namespace cave::forms
