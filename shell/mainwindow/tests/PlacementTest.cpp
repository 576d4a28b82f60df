// Pure rules of the main window: the window position pulled onto the
// screen and the grid's condition built from the filter actions.
#include "FormPlacement.h"
#include "GridConditions.h"
#include "WindowPlacement.h"

#include <gtest/gtest.h>

namespace cave::shell {
namespace {

// The brace order of a FormPosition is left, top, height, width, as the "wider" and "taller" cases
// show.
struct PlacementCase {
    const char* name;
    settings::FormPosition stored;
    settings::FormPosition expected;
};

// Each case is clamped against a 1280 x 1024 screen. A left edge beyond 1280 - 100 = 1180 goes
// back to 0 rather than to 1180, and so does a top beyond 1024 - 100 = 924. A width of 1500 is cut
// to the screen's 1280, and a height of 1100 becomes 934.
TEST(WindowPlacement, StoredPositionIsPulledOntoTheScreen)
{
    const QSize screen(1280, 1024);
    const PlacementCase cases[] = {
        {"fits", {100, 100, 600, 800}, {100, 100, 600, 800}},
        {"left of the screen", {-5, 100, 600, 800}, {0, 100, 600, 800}},
        {"beyond width minus 100", {1181, 100, 600, 800}, {0, 100, 600, 800}},
        {"at width minus 100", {1180, 100, 600, 800}, {1180, 100, 600, 800}},
        {"above the screen", {10, -1, 600, 800}, {10, 0, 600, 800}},
        {"beyond height minus 100", {10, 925, 600, 800}, {10, 0, 600, 800}},
        {"wider than the screen", {0, 0, 600, 1500}, {0, 0, 600, 1280}},
        {"taller than the screen", {0, 0, 1100, 800}, {0, 0, 934, 800}},
    };
    for (const PlacementCase& c : cases) {
        const settings::FormPosition p = settings::clampToScreen(c.stored, screen);
        EXPECT_EQ(p.left, c.expected.left) << c.name;
        EXPECT_EQ(p.top, c.expected.top) << c.name;
        EXPECT_EQ(p.height, c.expected.height) << c.name;
        EXPECT_EQ(p.width, c.expected.width) << c.name;
    }
}

// On a large screen the preferred 1280 x 960 is centred: (1920 - 1280) / 2 = 320 and (1080 - 960)
// / 2 = 60. When the available area is smaller in either direction, the geometry is cut to it and
// the window is maximised. In the wide but low case, x = 100 + (1600 - 1280) / 2 = 260 and the
// height is 900. An area of exactly the preferred size is not maximised.
TEST(WindowPlacement, FirstOpenTakesThePreferredSizeOrTheWholeSmallerScreen)
{
    const QSize preferred(1280, 960);
    const struct {
        const char* name;
        QRect available;
        QRect geometry;
        bool maximised;
    } cases[] = {
        {"large screen", {0, 0, 1920, 1080}, {320, 60, 1280, 960}, false},
        {"screen of the preferred size", {0, 0, 1280, 960}, {0, 0, 1280, 960}, false},
        {"1024 by 768 with a panel", {0, 32, 1024, 736}, {0, 32, 1024, 736}, true},
        {"wide but low screen", {100, 0, 1600, 900}, {260, 0, 1280, 900}, true},
    };
    for (const auto& c : cases) {
        const FirstOpen open = firstOpenPlacement(preferred, c.available);
        EXPECT_EQ(open.geometry, c.geometry) << c.name;
        EXPECT_EQ(open.maximised, c.maximised) << c.name;
    }
}

// The four flags are given in brace order. With none set, only the delivered condition is kept.
// The first two each add their condition ahead of it, joined by AND. The third on its own replaces
// it with entries dated today or later. The fourth appends a condition on stock and on the current
// year. The date is written month first, so 4 March 2026 becomes '03/04/2026'.
TEST(GridCondition, JoinsTheFilterActionsInTheirOrder)
{
    const QDate today(2026, 3, 4);
    const QString delivered = QStringLiteral(
        "( (VIN_IDX IN (SELECT DISTINCT ENT_CODE_VIN FROM ENTREES GROUP BY ENT_CODE_VIN HAVING MIN(ENT_DATE) <= "
        "'03/04/2026')) OR (VIN_IDX IN (SELECT DISTINCT ENT_CODE_VIN FROM ENTREES WHERE ENT_DATE IS NULL)))");
    const QString stock = QStringLiteral("(VIN_QTE > 0)");
    const QString alert = QStringLiteral("( (VIN_ALERTER_SEUIL = 1) AND (VIN_SEUIL_ALERTE >= VIN_QTE) )");
    const QString and_ = QStringLiteral(" AND ");

    EXPECT_EQ(gridCondition({}, today), delivered);
    EXPECT_EQ(gridCondition({true, true, false, false}, today), stock + and_ + alert + and_ + delivered);
    EXPECT_EQ(
        gridCondition({false, false, true, false}, today),
        QStringLiteral("( (VIN_IDX IN (SELECT DISTINCT ENT_CODE_VIN FROM ENTREES WHERE ENT_DATE >='03/04/2026')))"));
    EXPECT_EQ(gridCondition({false, false, false, true}, today),
              delivered + and_ +
                  QStringLiteral("( ( (VIN_QTE > 0) AND (VIN_BOIRE_DEBUT <= 2026)  AND ( 2026 <= VIN_BOIRE_FIN) ) )"));
}

} // namespace
} // namespace cave::shell
