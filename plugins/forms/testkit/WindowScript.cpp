#include "WindowScript.h"

#include <QApplication>

namespace cave::forms::test {

WindowScript::WindowScript(QList<WindowStep> steps) : m_steps(std::move(steps))
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start(10);
}

WindowScript::~WindowScript() = default;

void WindowScript::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    // A window still busy filling itself (disabled) is acted on once it is done.
    if (!modal || !modal->isEnabled() || m_steps.isEmpty() || m_handled.contains(modal))
        return;
    m_handled << modal;
    // Run outside the poll: a timer does not fire again while its own event
    // runs, and the step may wait in a nested window's event loop.
    QTimer::singleShot(0, modal, [step = m_steps.takeFirst(), window = QPointer<QWidget>(modal)] {
        step(window);
        if (window && window->isVisible())
            window->close();
    });
}

} // namespace cave::forms::test
