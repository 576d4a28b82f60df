// Work that can last longer than a moment, done so that the program's
// windows keep painting: the window system's events are handled every few
// hundredths of a second (not the user's input while nothing shows), and
// once the work has lasted kShowAfterMs the wait window shows over `over`,
// modal, with its bar and, for work that can stop safely, Cancel. The work
// either runs on the window's thread and calls step() often, or runs on a
// thread of its own through runBeside() while this thread ticks.
#pragma once

#include "TF_Wait.h"

#include <QElapsedTimer>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

namespace cave::ui {

// The user pressed Cancel: the work stopped and changed nothing.
class WorkCancelled : public std::runtime_error {
  public:
    WorkCancelled();
};

class LongWork {
  public:
    static constexpr int kShowAfterMs = 500;

    // An empty `cancelText` offers no Cancel.
    LongWork(const QString& text, QWidget* over, const QString& cancelText = QString(), int showAfterMs = kShowAfterMs);
    ~LongWork();
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // On the window's thread: `done` of `total` (0: not known) so far.
    // Throws WorkCancelled once Cancel was pressed.
    void step(int done = 0, int total = 0);
    // Runs `work` beside this thread; it should look at `stop` now and then
    // and end early when it is set (after Cancel; WorkCancelled follows
    // here). The work's own exception is raised here.
    void runBeside(const std::function<void(const std::atomic<bool>& stop)>& work);
    // Work known to be long: the window shows now, not after the delay.
    void showNow();
    // The work ended: the window goes.
    void finish();

    bool cancelled() const { return m_cancelled; }
    bool windowShown() const { return m_window && m_window->isVisible(); }
    TF_Wait* window() const { return m_window.get(); }

  private:
    void tick();
    void appear();

    QString m_text;
    QString m_cancelText;
    QPointer<QWidget> m_over;
    int m_showAfterMs;
    QElapsedTimer m_clock;
    qint64 m_lastTick = -1;
    std::unique_ptr<TF_Wait> m_window;
    bool m_cancelled = false;
    int m_done = 0;
    int m_total = 0;
};

} // namespace cave::ui
