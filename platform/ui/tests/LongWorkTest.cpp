// Long work keeps the windows answering: events are handled while it runs,
// the wait window shows once it lasts, Cancel stops it where offered, and
// what the work raises reaches its caller.
#include "LongWork.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

using namespace cave::ui;

namespace {

// Counts how often this thread's event loop turned.
struct EventTurns {
    EventTurns()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { ++turns; });
        timer.start(5);
    }
    QTimer timer;
    std::atomic<int> turns{0};
};

TF_Wait* shownWaitWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* wait = qobject_cast<TF_Wait*>(w); wait && wait->isVisible())
            return wait;
    }
    return nullptr;
}

// Work beside the window's thread, each way it can end.
TEST(LongWorkTest, WorkBesideLetsTheWindowsTurnAndEndsAsItsWorkDoes)
{
    struct Case {
        const char* name;
        QString cancel;      // empty: no Cancel offered
        bool pressCancel;    // Cancel is pressed once the window shows
        bool throws;         // the work raises an error of its own
        const char* outcome; // "done", "cancelled" or "error"
    };
    const Case cases[] = {
        {"ends by itself", QString(), false, false, "done"},
        {"offers Cancel, not pressed", QStringLiteral("Annuler"), false, false, "done"},
        {"Cancel pressed", QStringLiteral("Annuler"), true, false, "cancelled"},
        {"the work fails", QString(), false, true, "error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventTurns events;
        bool cancelButton = false;
        // What the user does, on the window's thread.
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            TF_Wait* wait = shownWaitWindow();
            if (!wait)
                return;
            cancelButton = wait->cancelButton() != nullptr;
            if (c.pressCancel && wait->cancelButton() && wait->cancelButton()->isEnabled())
                wait->cancelButton()->click();
        });
        user.start(20);
        LongWork work(QStringLiteral("Reading"), nullptr, c.cancel, 50);
        bool stopSeen = false;
        std::string outcome = "done";
        try {
            work.runBeside([&](const std::atomic<bool>& stop) {
                // Runs until the window's thread turned its events for a
                // while, or until asked to stop.
                QElapsedTimer clock;
                clock.start();
                while (!stop && clock.elapsed() < 10000) {
                    if (!c.pressCancel && events.turns > 30 && clock.elapsed() > 300)
                        break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
                stopSeen = stop;
                if (c.throws)
                    throw std::runtime_error("engine refused");
            });
        } catch (const WorkCancelled&) {
            outcome = "cancelled";
        } catch (const std::runtime_error& error) {
            outcome = "error";
            EXPECT_STREQ(error.what(), "engine refused");
        }
        EXPECT_EQ(outcome, c.outcome);
        if (!c.pressCancel) {
            EXPECT_GT(events.turns, 30) << "the window's thread handled its events while the work ran";
        }
        EXPECT_EQ(cancelButton, !c.cancel.isEmpty());
        EXPECT_EQ(stopSeen, c.pressCancel);
        work.finish();
        EXPECT_EQ(shownWaitWindow(), nullptr);
    }
}

// Work on the window's thread that steps: the window shows after its delay
// with the bar counting, and a Cancel pressed is raised at the next step.
TEST(LongWorkTest, SteppedWorkShowsItsWindowAfterTheDelayAndStopsAtCancel)
{
    LongWork work(QStringLiteral("Writing"), nullptr, QStringLiteral("Cancel"), 150);
    QElapsedTimer clock;
    clock.start();
    int step = 0;
    qint64 shownAt = -1;
    try {
        for (step = 1; step <= 100000; ++step) {
            work.step(step, 100000);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (shownAt < 0 && work.windowShown())
                shownAt = clock.elapsed();
            if (shownAt >= 0 && clock.elapsed() > shownAt + 100)
                work.window()->cancelButton()->click();
        }
        ADD_FAILURE() << "Cancel did not stop the work";
    } catch (const WorkCancelled&) {
    }
    EXPECT_GE(shownAt, 150);
    EXPECT_LT(step, 100000);
    EXPECT_EQ(work.window()->progressBar()->maximum(), 100000);
    EXPECT_GT(work.window()->progressBar()->value(), 0);
    EXPECT_TRUE(work.window()->isModal());

    // A short work never shows its window.
    LongWork quick(QStringLiteral("Quick"), nullptr);
    for (int i = 0; i < 10; ++i)
        quick.step(i, 10);
    EXPECT_FALSE(quick.windowShown());
}

} // namespace
