/*
 * Tests how TDM_Main::VintageStars turns the vintage chart file into a star count. Each test
 * resets the globals, points the application folder at a new temporary folder and writes
 * vintage_code.csv there, and TearDown resets the globals again. The score test checks the star
 * bands, blank and bad cells, years outside the chart and colour matching. The second test
 * rewrites the file between calls to show that every call reads it again.
 */
#include "TDM_Main.h"

#include "ChartLines.h"
#include "Globals.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace cave::maindata;
using cave::test::chartHeader;
using cave::test::chartLine;

namespace {

class VintageStarsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        cave::resetGlobals();
        // Each test writes its chart into a fresh folder, so no file is left over from another
        // test.
        cave::globals().applicationFolder = cave::test::makeTempFolder(QStringLiteral("chart"));
    }
    void TearDown() override { cave::resetGlobals(); }

    // The chart must sit in the application folder under this exact name; a failed write stops the
    // test.
    void writeChart(const QByteArray& text)
    {
        ASSERT_TRUE(
            cave::test::writeFile(cave::globals().applicationFolder + QStringLiteral("vintage_code.csv"), text));
    }

    TDM_Main m_main;
};

} // namespace

TEST_F(VintageStarsTest, ScoresYearsAndRows)
{
    // The third line is built with an extra argument, and the case table expects its region 30 to
    // give no stars.
    writeChart(chartHeader() + "\n" +
               chartLine("10", "1", "Bordeaux rouge",
                         {{2008, "19"},
                          {2005, "20"},
                          {2000, "17"},
                          {1998, "16"},
                          {1990, "15"},
                          {1989, "13"},
                          {1986, "11"},
                          {1985, "10"},
                          {1987, ""},
                          {1995, " 18 "},
                          {1996, "x1"},
                          {1997, "12"}}) +
               "\n" + chartLine("10", "2", "Bordeaux blanc", {{2005, "12"}}) + "\n" +
               chartLine("30", "1", "broken", {{2005, "20"}}, 74) + "\n");
    struct Case {
        int region, colour, year, stars;
        const char* what;
    };
    // Score bands: 20 and 19 give 5, 18 and 17 give 4, 16 and 15 give 3, 13 gives 2, 12 and 11
    // give 1, and 10 gives 0. Blanks around a score are trimmed. A colour of 0 or below matches
    // the region's first row (score 20), and an unknown colour or region gives 0.
    const Case cases[] = {
        {10, 1, 2008, 5, "19"},
        {10, 1, 2005, 5, "20"},
        {10, 1, 2000, 4, "17"},
        {10, 1, 1998, 3, "16"},
        {10, 1, 1990, 3, "15"},
        {10, 1, 1989, 2, "13"},
        {10, 1, 1997, 1, "12"},
        {10, 1, 1986, 1, "11"},
        {10, 1, 1985, 0, "10"},
        {10, 1, 1988, 0, "star"},
        {10, 1, 1987, 0, "empty"},
        {10, 1, 1995, 4, "blanks trimmed"},
        {10, 1, 1996, 0, "not a number"},
        {10, 1, 1984, 0, "no 1984 fields"},
        {10, 1, 1983, 0, "too old"},
        {10, 1, 2009, 0, "after the chart"},
        {10, 2, 2005, 1, "colour row"},
        {10, 0, 2005, 5, "region alone"},
        {10, -1, 2005, 5, "negative colour"},
        {10, 3, 2005, 0, "no such colour"},
        {99, 1, 2005, 0, "no such region"},
        {30, 1, 2005, 0, "broken line skipped"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_main.VintageStars(c.region, c.colour, c.year), c.stars) << c.what;
    // Reading the chart leaves the MD_VintageCode table closed.
    EXPECT_FALSE(m_main.MD_VintageCode.isActive());
}

TEST_F(VintageStarsTest, EveryCallReadsTheFile)
{
    // Without a file the answer is 0.
    EXPECT_EQ(m_main.VintageStars(10, 1, 2005), 0); // no file: no stars, no message
    writeChart(chartLine("10", "1", "Bordeaux rouge", {{2005, "17"}}));
    // Each rewrite changes the answer, so the result is never cached: 17 gives 4 and 13 gives 2.
    EXPECT_EQ(m_main.VintageStars(10, 1, 2005), 4);
    writeChart(chartLine("10", "1", "Bordeaux rouge", {{2005, "13"}}));
    EXPECT_EQ(m_main.VintageStars(10, 1, 2005), 2);
    // An empty file also gives 0.
    writeChart(QByteArray());
    EXPECT_EQ(m_main.VintageStars(10, 1, 2005), 0);
}
