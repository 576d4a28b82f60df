// Acts on the modal windows a plug-in opens, one step per window in the
// order they open (a window opened from a step gets the next step while
// that step waits); a window still open when its step ends is closed.
#pragma once

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace cave::forms::test {

using WindowStep = std::function<void(QWidget* window)>;

class WindowScript {
  public:
    explicit WindowScript(QList<WindowStep> steps);
    ~WindowScript();
    // Steps that found no window to act on.
    int pending() const { return int(m_steps.size()); }

  private:
    void poll();

    QList<WindowStep> m_steps;
    QList<QPointer<QWidget>> m_handled;
    QTimer m_timer;
};

} // namespace cave::forms::test
