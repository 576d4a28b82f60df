// The count axis ticks on whole numbers whatever the largest count, and
// the slice colours never repeat.
#include "ChartKit.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QValueAxis>

#include <cmath>
#include <memory>

namespace {

TEST(ChartKit, CountAxisTicksOnWholeNumbersAndReachesTheLargestCount)
{
    // The values straddle each 1-2-5 boundary and include zero and a fraction; for example 13.2
    // rounds up to a top of 14, where 14 exceeds 8 intervals of 1 but 14 / 2 = 7 fits, so the step
    // is 2 and the axis ends at 14.
    for (const double largest : {0.0, 1.0, 3.0, 5.0, 7.0, 12.0, 13.2, 48.0, 99.0, 130.0, 1234.0}) {
        SCOPED_TRACE(largest);
        const std::unique_ptr<QValueAxis> axis(cave::forms::countAxis(largest));
        EXPECT_EQ(axis->min(), 0);
        EXPECT_GE(axis->max(), largest);
        EXPECT_EQ(axis->tickType(), QValueAxis::TicksDynamic);
        EXPECT_EQ(axis->tickAnchor(), 0);
        const double step = axis->tickInterval();
        EXPECT_GE(step, 1);
        EXPECT_EQ(step, std::round(step));
        const double intervals = axis->max() / step;
        EXPECT_EQ(intervals, std::round(intervals)) << "the top is a tick";
        EXPECT_LE(intervals, 8);
        // For 0 or 1 the top is 1 with a step of 1, giving one interval; from 2 on, at least two
        // intervals are required.
        EXPECT_GE(intervals, std::min(largest, 2.0));
    }
}

TEST(ChartKit, DistinctColoursNeverRepeat)
{
    for (const int n : {1, 2, 5, 12, 40}) {
        QSet<QRgb> seen;
        for (const QColor& c : cave::forms::distinctColours(n))
            seen << c.rgb();
        // Colours count as repeated only when their rgb() values are equal, so each n needs n
        // different values.
        EXPECT_EQ(seen.size(), n);
    }
}

} // namespace
