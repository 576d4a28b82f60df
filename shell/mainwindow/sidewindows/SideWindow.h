// What the pairing and friends windows share: a see-through window that
// stays on top, a transparency slider in its status bar, its position kept
// in the settings (brought back onto the screen), and the message it posts
// to its owner when the user closes it.
#pragma once

#include "CaveMessages.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QSlider;
class QStatusBar;
class QVBoxLayout;

namespace cave::shell {

class SideWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kMinAlpha = 120;
    static constexpr int kMaxAlpha = 255;

    // `formName`: where the position is kept; `closed`: posted to `owner`.
    SideWindow(const QString& formName, win::CaveMessage closed, QWidget* owner);

    // Closed by the owner itself: no message, the owner frees the window.
    void closeForOwner();
    int transparency() const;
    QSlider* transparencySlider() const { return m_slider; }

  protected:
    QVBoxLayout* body() const { return m_body; }
    // The window's own tables close when the window does.
    virtual void closeTables() {}
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    virtual void localise();

  private:
    void cxSpinEdit1PropertiesChange(int alpha);

    win::CaveMessage m_closedMessage;
    QPointer<QWidget> m_owner;
    QVBoxLayout* m_body;
    QStatusBar* m_status;
    QLabel* m_transparencyLabel;
    QSlider* m_slider;
    bool m_notifyOwner = true;
};

} // namespace cave::shell
