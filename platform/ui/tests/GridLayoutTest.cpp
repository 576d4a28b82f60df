/*
 * Exercises saving and restoring a grid's layout: column order, widths, visibility, grouping,
 * sort, filters and summaries, through layout text and through files. SetUp gives two grids the
 * same cellar model, the same columns and the same purchase detail level, so a layout taken from
 * one names columns the other has. arrange() puts a grid into a known state; tests then save it
 * and restore into the other grid, or feed hand-written text to layoutFromText. Other tests check
 * that unknown columns, out-of-range numbers and bad files are dropped or refused, and that a
 * refused file leaves the grid as it was.
 */
#include "GridLayout.h"
#include "CellarFixture.h"
#include "DataGrid.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace cave::ui;
using cave::ui::test::cellarColumns;
using cave::ui::test::makeCellar;
using cave::ui::test::makePurchases;

namespace {

class GridLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        source = makeCellar();
        purchases = makePurchases();
        // Both grids get identical columns and detail levels, so after a round trip they can be
        // compared field by field.
        for (DataGrid* g : {&grid, &other}) {
            g->setColumns(cellarColumns());
            g->setModel(source.get(), QStringLiteral("VIN_IDX"));
            DetailLevel level = cave::ui::test::purchaseLevel(purchases.get());
            g->addDetailLevel(level);
        }
        // The space and ampersand in the file name make saving and restoring deal with such
        // characters in a path.
        path = cave::test::makeTempFolder() + QStringLiteral("/cellar & co.grd");
    }

    // Changes each part of the layout that the round-trip test compares. The filter leaves one
    // wine, so the record count and footer checked after restoring show that the filter was
    // applied, not only stored.
    void arrange(DataGrid& g)
    {
        g.setColumnOrder({QStringLiteral("REG_NOM"), QStringLiteral("VIN_IDX")});
        g.setColumnWidth(QStringLiteral("VIN_DOMAINE_CHATEAU"), 222);
        g.setColumnVisible(QStringLiteral("PAY_NOM"), false);
        g.setGrouping({QStringLiteral("PAY_NOM"), QStringLiteral("REG_NOM")});
        g.sortBy(QStringLiteral("VIN_QTE"), Qt::DescendingOrder);
        g.setColumnFilter(QStringLiteral("VIN_DOMAINE_CHATEAU"), QStringLiteral("= Clos des Tuiles"));
        g.setFooterSummaries({{QStringLiteral("VIN_QTE"), SummaryKind::Sum, QStringLiteral("# ###"), {}}});
        // Counts VIN_IDX within each group and shows the count in the REG_NOM column, so a
        // summary's display column is stored apart from its field.
        g.setGroupSummaries(
            {{QStringLiteral("VIN_IDX"), SummaryKind::Count, QStringLiteral("0"), QStringLiteral("REG_NOM")}});
    }

    // Declared before the grids, so they are destroyed after them.
    std::unique_ptr<QStandardItemModel> source;
    std::unique_ptr<QStandardItemModel> purchases;
    DataGrid grid;
    DataGrid other;
    QString path;
};

TEST_F(GridLayoutTest, roundTripRestoresTheWholeView)
{
    arrange(grid);
    ASSERT_TRUE(grid.saveLayoutToFile(path).ok());

    const OpResult restored = other.restoreLayoutFromFile(path);
    ASSERT_TRUE(restored.ok()) << restored.error().toStdString();
    EXPECT_EQ(other.columnOrder(), grid.columnOrder());
    EXPECT_EQ(other.columnWidth(QStringLiteral("VIN_DOMAINE_CHATEAU")), 222);
    EXPECT_FALSE(other.isColumnVisible(QStringLiteral("PAY_NOM")));
    EXPECT_EQ(other.grouping(), grid.grouping());
    EXPECT_EQ(other.sortColumn(), QStringLiteral("VIN_QTE"));
    EXPECT_EQ(other.sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(other.columnFilter(QStringLiteral("VIN_DOMAINE_CHATEAU")), QStringLiteral("= Clos des Tuiles"));
    // Only the filtered wine remains: one record, and a footer sum of 6 written with the "# ###"
    // picture.
    EXPECT_EQ(other.recordCount(), 1);
    EXPECT_EQ(other.footerText(QStringLiteral("VIN_QTE")), QStringLiteral("6"));
    EXPECT_EQ(other.saveLayout().groupSummaries.size(), 1);
}

TEST_F(GridLayoutTest, detailLevelColumnsAreStored)
{
    GridLayout layout = grid.saveLayout();
    ASSERT_EQ(layout.levels.size(), 1);
    // Each entry is column id, width and visibility; swapping the order and hiding ENT_IDX gives
    // the restore something to show.
    layout.levels[0].columns = {{QStringLiteral("ENT_QTE"), 90, true}, {QStringLiteral("ENT_IDX"), 30, false}};
    // Goes through the text form, so the detail-level columns must survive writing and parsing.
    const LayoutRead read = layoutFromText(layoutToText(layout));
    ASSERT_TRUE(read.ok());
    other.restoreLayout(read.layout);
    const QList<GridColumn> cols = other.detailLevels().first().columns;
    EXPECT_EQ(cols[0].id(), QStringLiteral("ENT_QTE"));
    EXPECT_EQ(cols[0].width, 90);
    EXPECT_FALSE(cols[1].visible);
}

TEST_F(GridLayoutTest, unknownColumnsAreIgnoredAndMissingOnesKept)
{
    GridLayout layout;
    // GONE exists in no column; VIN_QTE is asked for a width of 5, below the grid's minimum.
    layout.columns = {{QStringLiteral("GONE"), 50, true}, {QStringLiteral("VIN_QTE"), 5, true}};
    layout.grouping = {QStringLiteral("GONE"), QStringLiteral("PAY_NOM")};
    layout.filters.insert(QStringLiteral("GONE"), QStringLiteral("x"));
    other.restoreLayout(layout);
    EXPECT_EQ(other.columnOrder().first(), QStringLiteral("VIN_QTE"));
    // Columns the layout does not list are kept, placed after the listed one, so the count matches
    // the full column set.
    EXPECT_EQ(other.columnOrder().size(), cellarColumns().size());
    EXPECT_EQ(other.columnWidth(QStringLiteral("VIN_QTE")), 20); // not below the minimum width
    EXPECT_EQ(other.grouping(), QStringList{QStringLiteral("PAY_NOM")});
    // The filter on GONE is ignored, so all five records stay.
    EXPECT_EQ(other.recordCount(), 5);
}

TEST_F(GridLayoutTest, badFilesAreRefusedAndChangeNothing)
{
    arrange(other);
    // Snapshot of the arranged state; after every refused file, the layout text must still match
    // it.
    const GridLayout before = other.saveLayout();
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"not a layout", "[Fichiers]\n0=/tmp/a.grd\n"},
        {"newer version", "[GridLayout]\nFormat=CorkhavenGrid\nVersion=99\n"},
        {"no version", "[GridLayout]\nFormat=CorkhavenGrid\n"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(cave::test::writeFile(path, c.text));
        EXPECT_FALSE(other.restoreLayoutFromFile(path).ok()) << c.name;
    }
    // A file that does not exist is refused too.
    EXPECT_FALSE(other.restoreLayoutFromFile(path + QStringLiteral(".missing")).ok());
    EXPECT_EQ(layoutToText(other.saveLayout()), layoutToText(before));
}

TEST_F(GridLayoutTest, storedNumbersAreBoundsChecked)
{
    // Count claims 2147483647 entries and FooterSummaries a negative count. The column entries
    // hold a negative width, an oversized width, a non-numeric width, VIN_CUVEE twice and an entry
    // without a visibility field.
    const QByteArray text = "[GridLayout]\nFormat=CorkhavenGrid\nVersion=1\nGroupBy=REG_NOM\n"
                            "[Columns]\nCount=2147483647\n0=VIN_QTE|-40|1\n1=REG_NOM|99999999|1\n2=PAY_NOM|x|0\n"
                            "3=VIN_CUVEE|0|0\n4=VIN_CUVEE|120|1\n5=VIN_IDX|60\n"
                            "[FooterSummaries]\nCount=-3\n";
    const LayoutRead read = layoutFromText(text);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    // Only entry 3 is kept. Entry 4 repeats VIN_CUVEE and is dropped, so the first occurrence
    // wins.
    ASSERT_EQ(read.layout.columns.size(), 1) << "bad widths, duplicates and short entries are dropped";
    EXPECT_EQ(read.layout.columns[0].id, QStringLiteral("VIN_CUVEE"));
    EXPECT_FALSE(read.layout.columns[0].visible);
    // A negative count reads as no footer summaries.
    EXPECT_TRUE(read.layout.footerSummaries.isEmpty());
    const int width = other.columnWidth(QStringLiteral("VIN_QTE"));
    other.restoreLayout(read.layout);
    // VIN_QTE's entry was dropped, so restoring leaves its width as it was before.
    EXPECT_EQ(other.columnWidth(QStringLiteral("VIN_QTE")), width);
    EXPECT_EQ(other.grouping(), QStringList{QStringLiteral("REG_NOM")});
}

TEST_F(GridLayoutTest, saveIntoAMissingFolderFailsWithoutAFile)
{
    // Several missing folders deep, so the save cannot open its file.
    const QString bad = cave::test::makeTempFolder() + QStringLiteral("/no/such/folder/x.grd");
    const OpResult saved = grid.saveLayoutToFile(bad);
    EXPECT_FALSE(saved.ok());
    EXPECT_FALSE(saved.error().isEmpty());
    // A failed save leaves no file, not even an empty one.
    EXPECT_FALSE(QFile::exists(bad));
}

} // namespace
