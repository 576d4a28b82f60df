// Reading the vintage chart file shown by the notes and hg plug-ins.
#include "VintageChart.h"

#include "ChartLines.h"

#include <gtest/gtest.h>

using cave::outside::VintageChart;
using cave::test::chartHeader;
using cave::test::chartLine;

TEST(VintageChartTest, RowsPerRegionWithScoresAndKeepingCodesNewestFirst)
{
    // The text mixes CRLF and LF line ends and contains a blank line. Only two rows come back: the
    // line named Damaged is not read.
    const VintageChart chart = VintageChart::fromText(
        chartHeader() + "\r\n" + chartLine("12", "1", "Bordeaux rouge", {{2008, "17"}, {2007, "15"}}) + "\r\n\r\n" +
        chartLine("13", "2", " Loire ", {}) + "\n" + chartLine("14", "1", "Damaged", {{2008, "17"}}, 40) + "\n");
    ASSERT_EQ(chart.rows().size(), 2);
    const auto& first = chart.rows()[0];
    EXPECT_EQ(first.regionCode, 12);
    EXPECT_EQ(first.colourCode, 1);
    EXPECT_EQ(first.appellation, QStringLiteral("Bordeaux rouge"));
    // Each row holds one score per year from kOldestYear to kNewestYear, newest at index 0, so
    // 2008 comes before 2007. Years with no score read "*".
    ASSERT_EQ(first.scores.size(), VintageChart::kNewestYear - VintageChart::kOldestYear + 1);
    EXPECT_EQ(first.scores[0], QStringLiteral("17"));
    EXPECT_EQ(first.keepingCodes[0], QStringLiteral("B"));
    EXPECT_EQ(first.scores[1], QStringLiteral("15"));
    EXPECT_EQ(first.scores[2], QStringLiteral("*"));
    // The spaces around the appellation are trimmed.
    EXPECT_EQ(chart.rows()[1].appellation, QStringLiteral("Loire"));
    EXPECT_EQ(chart.rows()[1].scores[0], QStringLiteral("*"));

    // A missing file gives an empty chart instead of an error.
    EXPECT_TRUE(VintageChart::load(QStringLiteral("/nonexistent/vintage_code.csv")).rows().isEmpty());
}
