// Where a window goes, on any set of screens: a stored position pulled onto
// the screen it is most on, and the first open of a window.
#include "TestSupport.h"
#include "WindowPlacement.h"

#include <gtest/gtest.h>

namespace cave::ui {
namespace {

// Each case is traced against the area. "At width minus 100": left 1180 is not above 1280 − 100,
// so it stays, but 1180 + 800 overruns 1280 and gives 480. "Taller, low": 1100 becomes 1024 − 90 =
// 934, top 900 is within 924, then 900 + 934 overruns and gives 90. "Under the panel, off the
// bottom": top 468 within the area, 468 + 600 > 992, so 392 + 32 = 424. "1920 by 1080": 1024 wide,
// 768 − 90 = 678 high, left 0.
TEST(WindowPlacementRules, AStoredPositionIsPulledOntoTheArea)
{
    const QRect screen(0, 0, 1280, 1024);
    const QRect belowAPanel(0, 32, 1280, 992);
    const struct {
        const char* name;
        QRect area;
        QRect stored;
        QRect expected;
    } cases[] = {
        {"fits", screen, {100, 100, 800, 600}, {100, 100, 800, 600}},
        {"left of the screen", screen, {-5, 100, 800, 600}, {0, 100, 800, 600}},
        {"beyond width minus 100", screen, {1181, 100, 800, 600}, {0, 100, 800, 600}},
        {"at width minus 100, hanging off the right", screen, {1180, 100, 800, 600}, {480, 100, 800, 600}},
        {"at width minus 100, narrow", screen, {1180, 100, 100, 600}, {1180, 100, 100, 600}},
        {"above the screen", screen, {10, -1, 800, 600}, {10, 0, 800, 600}},
        {"beyond height minus 100", screen, {10, 925, 800, 600}, {10, 0, 800, 600}},
        {"wider than the screen", screen, {0, 0, 1500, 600}, {0, 0, 1280, 600}},
        {"taller than the screen", screen, {0, 0, 800, 1100}, {0, 0, 800, 934}},
        {"under the panel", belowAPanel, {10, 10, 800, 600}, {10, 32, 800, 600}},
        {"below the panel", belowAPanel, {10, 100, 800, 600}, {10, 100, 800, 600}},
        {"taller than the room under the panel", belowAPanel, {0, 40, 800, 1000}, {0, 40, 800, 902}},
        {"hanging off the bottom", {0, 0, 1024, 768}, {10, 600, 800, 700}, {10, 68, 800, 700}},
        {"hanging off the bottom under the panel", belowAPanel, {10, 500, 800, 600}, {10, 424, 800, 600}},
        {"taller than the screen, low", screen, {0, 900, 800, 1100}, {0, 90, 800, 934}},
        {"hanging off the right", {0, 0, 1024, 768}, {364, 10, 800, 600}, {224, 10, 800, 600}},
        {"stored on a 1920 by 1080 screen", {0, 0, 1024, 768}, {320, 40, 1600, 1000}, {0, 40, 1024, 678}},
        {"off the right and the bottom", {0, 0, 1024, 768}, {500, 400, 700, 500}, {324, 268, 700, 500}},
        {"hanging off the right of a screen on the right",
         {1366, 0, 1024, 768},
         {1900, 0, 800, 600},
         {1590, 0, 800, 600}},
    };
    // The case name is streamed into each failure so the failing case can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(keptOnArea(c.stored, c.area), c.expected) << c.name;
}

// The area with the largest overlap wins. At x 1300, 66 columns lie on the laptop and 734 on the
// right screen, so the right one wins and the negative offset snaps to 1366. At x 900, 466 beats
// 334, so the laptop wins and 900 + 800 > 1366 pulls it to 566. With no overlap the first area is
// used and both negative offsets become 0.
TEST(WindowPlacementRules, AStoredPositionStaysOnTheScreenItIsMostOn)
{
    const QRect laptop(0, 0, 1366, 768);
    const QRect right(1366, 0, 1920, 1080);
    const struct {
        const char* name;
        QList<QRect> areas; // the window's own screen first
        QRect stored;
        QRect expected;
    } cases[] = {
        {"on the second screen", {laptop, right}, {2000, 100, 800, 600}, {2000, 100, 800, 600}},
        {"mostly on the second screen", {laptop, right}, {1300, 100, 800, 600}, {1366, 100, 800, 600}},
        {"mostly on the first screen", {laptop, right}, {900, 100, 800, 600}, {566, 100, 800, 600}},
        {"the second screen is gone", {laptop}, {2000, 100, 800, 600}, {0, 100, 800, 600}},
        {"on no screen", {laptop, right}, {-3000, -3000, 800, 600}, {0, 0, 800, 600}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keptOnScreens(c.stored, c.areas), c.expected) << c.name;
}

// "Large screen": 1280 by 960 centred on 1920 by 1080 lands at 320, 60. "Wide but low": the height
// is bounded to 900 and centred at x 260 in an area starting at 100, and since 900 < 960 it is
// maximised. Without the flag a smaller screen only bounds the size. An empty FirstOpen falls back
// to the own 640 by 480, centred at 192, 144.
TEST(WindowPlacementRules, AFirstOpenIsCentredAndMaximisedOnlyWhenAskedAndTheScreenIsSmaller)
{
    const QSize preferred(1280, 960);
    const QSize own(640, 480);
    const struct {
        const char* name;
        FirstOpen first;
        QRect area;
        QRect expected;
        bool maximised;
    } cases[] = {
        {"large screen", {preferred, true}, {0, 0, 1920, 1080}, {320, 60, 1280, 960}, false},
        {"screen of the preferred size", {preferred, true}, {0, 0, 1280, 960}, {0, 0, 1280, 960}, false},
        {"1024 by 768 with a panel", {preferred, true}, {0, 32, 1024, 736}, {0, 32, 1024, 736}, true},
        {"wide but low screen", {preferred, true}, {100, 0, 1600, 900}, {260, 0, 1280, 900}, true},
        {"smaller screen, not asked", {preferred, false}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, false},
        {"the window's own size", {}, {0, 0, 1024, 768}, {192, 144, 640, 480}, false},
    };
    for (const auto& c : cases) {
        const Placement p = firstPlacement(c.first, own, c.area);
        EXPECT_EQ(p.bounds, c.expected) << c.name;
        EXPECT_EQ(p.maximised, c.maximised) << c.name;
    }
}

} // namespace
} // namespace cave::ui
