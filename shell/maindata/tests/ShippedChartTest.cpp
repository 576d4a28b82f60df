/*
 * Checks the vintage chart file shipped in the application folder against the built model
 * database. Every line but the first must load as a row, and each row must name a region and
 * colour found in L_REGIONS and L_TYPES_ALCOOLS. Each region and colour pair may appear only once.
 * From field 3 onward, fields repeat in groups of three: the one with index % 3 == 1 must be one
 * character long, and the other two must be scores.
 */
#include "VintageChartFile.h"

#include "DbTestKit.h"
#include "MemData.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

using namespace cave;

namespace {

// Accepts "*" or a whole number from 0 to 20; an empty text fails toInt and is rejected.
bool isScore(const QString& text)
{
    bool ok = false;
    const int score = text.toInt(&ok);
    return text == QStringLiteral("*") || (ok && score >= 0 && score <= 20);
}

// First column of every row the query returns, read from the built model database.
QSet<int> keys(const QString& sql)
{
    cave::dbtest::Connection c(cave::dbtest::builtModelPath());
    QSet<int> result;
    for (const QVariantList& row : c.rows(sql))
        result.insert(row.value(0).toInt());
    return result;
}

} // namespace

// The chart we ship: every line loads, names real regions and colours of the
// model database once, and holds scores of 0 to 20 or "*".
TEST(ShippedVintageChart, EveryLineIsAGoodRow)
{
    const QString path = cave::test::appFolder() + QStringLiteral("vintage_code.csv");
    const QList<QByteArray> lines = cave::test::readFile(path).trimmed().split('\n');
    ASSERT_GT(lines.size(), 1);
    cave::memdata::MemData chart;
    // The loader must yield one row fewer than the file has lines, since the first line makes no
    // row.
    ASSERT_EQ(vintage::loadVintageChartFile(path, chart), lines.size() - 1);

    const QSet<int> regions = keys(QStringLiteral("SELECT REG_IDX FROM L_REGIONS"));
    const QSet<int> colours = keys(QStringLiteral("SELECT TAL_IDX FROM L_TYPES_ALCOOLS"));
    QSet<QPair<int, int>> seen;
    for (chart.first(); !chart.eof(); chart.next()) {
        const int region = int(chart.asInteger(QStringLiteral("hg_code_region")));
        const int colour = int(chart.asInteger(QStringLiteral("hg_code_couleur")));
        const std::string label = chart.asString(QStringLiteral("appellation")).toStdString();
        EXPECT_TRUE(regions.contains(region)) << label;
        EXPECT_TRUE(colours.contains(colour)) << label;
        // A repeated region and colour pair would make a chart lookup find only one of the two
        // rows.
        EXPECT_FALSE(seen.contains({region, colour})) << label;
        seen.insert({region, colour});
        for (int field = 3; field < vintage::kChartFieldCount; ++field) {
            const QString value = chart.value(field).toString();
            if (field % 3 == 1)
                EXPECT_EQ(value.size(), 1) << label << " " << chart.field(field).name.toStdString();
            else
                EXPECT_TRUE(isScore(value)) << label << " " << chart.field(field).name.toStdString();
        }
    }
}
