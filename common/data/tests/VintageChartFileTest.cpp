/*
 * Tests the vintage chart loader against the file layout given by vintageChartFields(), using
 * lines built by chartHeader and chartLine. Lines with the wrong field count, a non-numeric first
 * field or an empty second field are skipped. The load returns the number of rows it took, and a
 * missing file leaves the table inactive while an empty file leaves it active and empty.
 */
#include "VintageChartFile.h"

#include "ChartLines.h"
#include "MemData.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace cave;
using cave::memdata::MemData;
using cave::test::chartHeader;
using cave::test::chartLine;

TEST(VintageChart, FieldsFollowTheFileLayout)
{
    const auto fields = vintage::vintageChartFields();
    // The layout has exactly 75 fields, and their names joined with ';' must match the header line
    // byte for byte.
    ASSERT_EQ(int(fields.size()), 75);
    QList<QByteArray> names;
    for (const auto& f : fields)
        names << f.name.toUtf8();
    EXPECT_EQ(names.join(';'), chartHeader());
}

TEST(VintageChart, LoadsGoodLinesAndSkipsBrokenOnes)
{
    // Starts with a UTF-8 byte order mark, mixes CRLF and LF endings, and includes a blank line
    // and a last line with no line break.
    const QByteArray text = "\xEF\xBB\xBF" + chartHeader() + "\r\n" +
                            chartLine("3", "1", "Bordeaux rouge", {{2005, "19"}}) + "\r\n" +
                            chartLine("3", "2", "Bordeaux blanc", {{2005, "x"}}) + ";\r\n" // trailing ';' is fine
                            + chartLine("4", "1", "short", {}, 74) + "\n" + chartLine("5", "1", "long", {}, 76) + "\n" +
                            chartLine("six", "1", "bad code", {}) + "\n" + chartLine("7", "", "no colour", {}) + "\n" +
                            "\n" + chartLine("8", "1", "Côte-Rôtie", {{1985, "17"}}); // no final line break
    const QString path = cave::test::makeTempFolder() + QStringLiteral("vintage_code.csv");
    ASSERT_TRUE(cave::test::writeFile(path, text));

    MemData table;
    // Only the lines coded 3/1, 3/2 and 8 load: 74 or 76 fields, "six" as code and an empty second
    // field are rejected, while a note of "x" and a trailing ';' are accepted.
    EXPECT_EQ(vintage::loadVintageChartFile(path, table), 3);
    ASSERT_TRUE(table.isActive());
    EXPECT_EQ(table.recordCount(), 3);
    // After the load the table stands on its first record.
    EXPECT_EQ(table.asInteger(QStringLiteral("hg_code_region")), 3);
    EXPECT_EQ(table.asString(QStringLiteral("2005_noteI")), QStringLiteral("19"));
    table.last();
    EXPECT_EQ(table.asString(QStringLiteral("appellation")), QStringLiteral("Côte-Rôtie"));
    EXPECT_EQ(table.asString(QStringLiteral("1985_noteI")), QStringLiteral("17"));
}

TEST(VintageChart, EmptyAndMissingFiles)
{
    const QString folder = cave::test::makeTempFolder();
    ASSERT_TRUE(cave::test::writeFile(folder + QStringLiteral("empty.csv"), QByteArray()));
    MemData table;
    EXPECT_EQ(vintage::loadVintageChartFile(folder + QStringLiteral("empty.csv"), table), 0);
    EXPECT_TRUE(table.isActive());
    EXPECT_TRUE(table.isEmpty());

    // A missing file returns 0 and leaves the table inactive, although the previous load left it
    // open.
    EXPECT_EQ(vintage::loadVintageChartFile(folder + QStringLiteral("missing.csv"), table), 0);
    EXPECT_FALSE(table.isActive());
}
