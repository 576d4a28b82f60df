// Acts on the first modal window that opens while a call runs (a plug-in's
// form shown with exec()), from the event loop of that window.
#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace cave::test {

class ModalDriver {
  public:
    explicit ModalDriver(std::function<void(QWidget*)> act) : m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // A window greyed while it reads its figures is acted on once it is ready.
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->isEnabled()) {
                m_timer.stop();
                m_acted = true;
                m_act(modal);
            }
        });
        m_timer.start(10);
    }
    // Whether a modal window opened.
    bool acted() const { return m_acted; }

  private:
    QTimer m_timer;
    std::function<void(QWidget*)> m_act;
    bool m_acted = false;
};

} // namespace cave::test
