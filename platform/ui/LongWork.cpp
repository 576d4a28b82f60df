/*
 * Keeps the window thread responsive during long work by ticking the event loop at most every
 * kWorkTickMs. The clock starts at construction. The wait window is created only on the first tick
 * past m_showAfterMs, or by showNow(). A Cancel press only sets a flag, which step() or the
 * runBeside tick turns into WorkCancelled. finish(), also run by the destructor, hides and
 * destroys the window.
 */
#include "LongWork.h"

#include "WorkBeside.h"

#include <QApplication>
#include <QProgressBar>

namespace cave::ui {

WorkCancelled::WorkCancelled() : std::runtime_error("The work was cancelled.")
{
}

LongWork::LongWork(const QString& text, QWidget* over, const QString& cancelText, int showAfterMs)
    : m_text(text), m_cancelText(cancelText), m_over(over), m_showAfterMs(showAfterMs)
{
    m_clock.start();
}

LongWork::~LongWork()
{
    finish();
}

void LongWork::step(int done, int total)
{
    m_done = done;
    m_total = total;
    const qint64 now = m_clock.elapsed();
    // The first call always ticks because m_lastTick starts at -1. The cancel check comes after
    // the tick, so a press handled during that tick's event processing throws at once.
    if (m_lastTick < 0 || now - m_lastTick >= kWorkTickMs)
        tick();
    if (m_cancelled)
        throw WorkCancelled();
}

void LongWork::runBeside(const std::function<void(const std::atomic<bool>& stop)>& work)
{
    std::atomic<bool> stop{false};
    cave::runBeside([&] { work(stop); },
                    [this] {
                        tick();
                        if (m_cancelled)
                            throw WorkCancelled();
                    },
                    stop);
}

void LongWork::showNow()
{
    if (!m_window)
        appear();
}

void LongWork::finish()
{
    if (m_window)
        m_window->hide();
    m_window.reset();
}

void LongWork::tick()
{
    m_lastTick = m_clock.elapsed();
    if (!m_window && m_lastTick >= m_showAfterMs)
        appear();
    if (m_window) {
        // With an unknown total (0) the bar is left as it is. Otherwise done is clamped, so 120 of
        // 100 shows a full bar.
        if (m_total > 0) {
            if (m_window->progressBar()->maximum() != m_total)
                m_window->setRange(0, m_total);
            m_window->progressBar()->setValue(std::min(m_done, m_total));
        }
    }
    // Until the window is visible, user input is held back so clicks cannot reach other windows
    // mid-work. Once the modal window shows, all events are handled so Cancel can be pressed.
    QCoreApplication::processEvents(windowShown() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

void LongWork::appear()
{
    m_window = std::make_unique<TF_Wait>(m_text, m_over);
    m_window->setWindowModality(Qt::ApplicationModal);
    if (!m_cancelText.isEmpty()) {
        m_window->addCancel(m_cancelText);
        QObject::connect(m_window.get(), &TF_Wait::cancelPressed, [this] { m_cancelled = true; });
    }
    m_window->showCentred();
}

} // namespace cave::ui
