// Reading the vintage chart file shown by the notes and hg plug-ins.
#include "VintageChart.h"

#include <gtest/gtest.h>

using cave::outside::VintageChart;

TEST(VintageChartTest, RowsPerRegionWithScoresAndKeepingCodesNewestFirst)
{
    const VintageChart chart = VintageChart::fromText(
        "hg_code_region;hg_code_couleur;appellation;2008_noteI;2008_garde;2008_noteD\r\n"
        "12;1;Bordeaux rouge;17;G;16;15;B;14\r\n"
        "\r\n"
        "13;2; Loire ;*;;*\n");
    ASSERT_EQ(chart.rows().size(), 2);
    const auto& first = chart.rows()[0];
    EXPECT_EQ(first.regionCode, 12);
    EXPECT_EQ(first.colourCode, 1);
    EXPECT_EQ(first.appellation, QStringLiteral("Bordeaux rouge"));
    ASSERT_EQ(first.scores.size(), VintageChart::kNewestYear - VintageChart::kOldestYear + 1);
    EXPECT_EQ(first.scores[0], QStringLiteral("17"));
    EXPECT_EQ(first.keepingCodes[0], QStringLiteral("G"));
    EXPECT_EQ(first.scores[1], QStringLiteral("15"));
    EXPECT_EQ(first.keepingCodes[1], QStringLiteral("B"));
    EXPECT_EQ(first.scores[2], QString());
    EXPECT_EQ(chart.rows()[1].appellation, QStringLiteral("Loire"));
    EXPECT_EQ(chart.rows()[1].scores[0], QStringLiteral("*"));

    EXPECT_TRUE(VintageChart::load(QStringLiteral("/nonexistent/vintage_code.csv")).rows().isEmpty());
}
