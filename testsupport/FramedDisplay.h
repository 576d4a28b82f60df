// A display whose window manager draws frames, for the tests of what only
// shows under one (where a window's frame and its inside differ). The test
// process runs offscreen, so such a test runs itself again in a child
// process on its own Xvfb server with openbox, through the xcb platform:
//
//     CAVE_RUN_FRAMED();   (or CAVE_RUN_FRAMED(QSize(1280, 800)))
//     ... the test, on the framed display ...
//
// Where Xvfb or openbox is missing or does not start, the test skips with
// the reason.
#pragma once

#include <gtest/gtest.h>

#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace cave::test {

struct FramedRun {
    enum Outcome { Here, Passed, Failed, Skipped };
    Outcome outcome = Failed;
    // The child's output (failed) or the reason (skipped).
    QString text;
};

// In the test process: runs the current test in a child on a framed
// display of `screen` and answers its outcome. In that child: Here, or
// Skipped when the display could not be made.
FramedRun runFramed(const QSize& screen = QSize(1024, 768));

// Whether this process runs on a framed display (the child).
bool onFramedDisplay();

// Called by the test main before the application exists: starts the
// display the parent asked for.
void startFramedDisplayWhenAsked();

// On the framed display: waits until the window manager framed `window` and
// the frame stays put (a few seconds at most); answers the frame.
QRect settledFrame(QWidget* window);

} // namespace cave::test

// In a test's body: in the test process, runs the test in the framed child and reports its
// outcome (or skips with the reason); in the child, goes on with the rest of the body.
#define CAVE_RUN_FRAMED(...)                                                                                           \
    do {                                                                                                               \
        const cave::test::FramedRun framedRun = cave::test::runFramed(__VA_ARGS__);                                    \
        if (framedRun.outcome == cave::test::FramedRun::Skipped)                                                       \
            GTEST_SKIP() << framedRun.text.toStdString();                                                              \
        if (framedRun.outcome != cave::test::FramedRun::Here) {                                                        \
            EXPECT_EQ(framedRun.outcome, cave::test::FramedRun::Passed) << framedRun.text.toStdString();               \
            return;                                                                                                    \
        }                                                                                                              \
    } while (false)
