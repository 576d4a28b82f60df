/*
 * Google tests for DataGrid, mostly over the cellar fixture. They cover grouping order, the filter
 * row with typed text and typed dates, sorting by header click, widths of detail columns, row
 * heights with pictures, navigation through groups, hit testing, column layout across rebuilds,
 * nested update locks, custom cell painting, check-box edits, focusing source rows, and a grid
 * over a MemData table. Each fixture case starts with a fresh cellar and an 800x400 grid keyed on
 * VIN_IDX. A QAbstractItemModelTester checks the grid's model and fails the test fatally at the
 * first breach of the model rules.
 */
#include "DataGrid.h"
#include "CellarFixture.h"
#include "GridHeader.h"
#include "GridView.h"
#include "GroupingModel.h"
#include "MemData.h"
#include "MemDataModel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using namespace cave::ui;
using cave::ui::test::cellarColumns;
using cave::ui::test::makeCellar;

namespace {

class DataGridTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        source = makeCellar();
        grid.resize(800, 400);
        // Columns are set before the model, so the first build already knows every column.
        grid.setColumns(cellarColumns());
        grid.setModel(source.get(), QStringLiteral("VIN_IDX"));
        tester = std::make_unique<QAbstractItemModelTester>(grid.gridModel(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // The declaration order makes destruction run tester, grid, source: the tester goes before the
    // grid model it watches, and the grid before the table it reads.
    std::unique_ptr<QStandardItemModel> source;
    DataGrid grid;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(DataGridTest, groupIndexZeroMakesTheOutermostGroup)
{
    QSignalSpy changed(&grid, &DataGrid::groupingChanged);
    grid.setGroupIndex(QStringLiteral("REG_NOM"), 0);
    // Inserting PAY_NOM at 0 pushes REG_NOM to position 1, so PAY_NOM becomes the outer group.
    grid.setGroupIndex(QStringLiteral("PAY_NOM"), 0);
    EXPECT_EQ(grid.grouping(), (QStringList{QStringLiteral("PAY_NOM"), QStringLiteral("REG_NOM")}));
    EXPECT_EQ(grid.groupIndex(QStringLiteral("REG_NOM")), 1);
    grid.setGroupIndex(QStringLiteral("PAY_NOM"), -1);
    EXPECT_EQ(grid.grouping(), QStringList{QStringLiteral("REG_NOM")});
    EXPECT_EQ(grid.groupIndex(QStringLiteral("PAY_NOM")), -1);
    // Three signals: two insertions and one removal.
    EXPECT_EQ(changed.count(), 3);
    grid.setGrouping({QStringLiteral("REG_NOM"), QStringLiteral("UNKNOWN")});
    // UNKNOWN names no field; the grouping stays REG_NOM alone, which counts as no change.
    EXPECT_EQ(changed.count(), 3); // nothing changed
}

TEST_F(DataGridTest, filterRowIsCaseInsensitiveAndGivesAnSqlCondition)
{
    QSignalSpy changed(&grid, &DataGrid::filterChanged);
    grid.setColumnFilter(QStringLiteral("REG_NOM"), QStringLiteral("BORD"));
    // "BORD" matches both Bordeaux wines, 1 and 4, whatever the case.
    EXPECT_EQ(grid.recordCount(), 2);
    grid.setColumnFilter(QStringLiteral("VIN_QTE"), QStringLiteral("> 4"));
    // Of those two, only wine 1 has more than 4 bottles (6); wine 4 has 3.
    EXPECT_EQ(grid.filteredKeys(), QVariantList{1});
    EXPECT_EQ(grid.filterText(), QStringLiteral("(REG_NOM CONTAINING 'BORD') AND (VIN_QTE > 4)"));
    EXPECT_TRUE(grid.isFiltered());
    grid.clearFilter();
    EXPECT_EQ(grid.recordCount(), 5);
    EXPECT_EQ(grid.filterText(), QString());
    // Two filters set and one clear give three signals.
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(DataGridTest, typingInTheFilterRowFiltersAsYouType)
{
    grid.setFilterRowVisible(true);
    grid.show();
    auto* header = static_cast<GridHeader*>(grid.view()->header());
    // Section 3 is REG_NOM.
    QLineEdit* edit = header->filterEditor(3);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("BoR"));
    // "BoR" keeps the two Bordeaux wines.
    EXPECT_EQ(grid.recordCount(), 2);
    EXPECT_EQ(header->filterEditor(3), edit); // the editor survives the rebuilds
    EXPECT_EQ(edit->text(), QStringLiteral("BoR"));
    EXPECT_EQ(grid.columnFilter(QStringLiteral("REG_NOM")), QStringLiteral("BoR"));
    grid.clearFilter();
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(grid.recordCount(), 5);
}

// The filter row reads each column's cells once, then follows every change
// of the rows: an edited cell, a row added or taken away, a reload.
TEST_F(DataGridTest, typedFiltersFollowTheRowsAsTheyChange)
{
    grid.setFilterRowVisible(true);
    grid.show();
    QLineEdit* region = static_cast<GridHeader*>(grid.view()->header())->filterEditor(3);
    ASSERT_NE(region, nullptr);
    QTest::keyClicks(region, QStringLiteral("bo"));
    // "bo" matches Bordeaux (wines 1 and 4) and Bourgogne (wine 2).
    EXPECT_EQ(grid.filteredKeys(), (QVariantList{1, 2, 4}));
    source->setData(source->index(2, 3), QStringLiteral("Bordeaux supérieur")); // Rioja
    source->setData(source->index(1, 3), QStringLiteral("Loire"));              // Bourgogne
    // Wine 3 now reads "Bordeaux supérieur" and wine 2 reads "Loire", so the result becomes {1, 3,
    // 4}.
    EXPECT_EQ(grid.filteredKeys(), (QVariantList{1, 3, 4}));
    QTest::keyClicks(region, QStringLiteral("r"));
    EXPECT_EQ(grid.filteredKeys(), (QVariantList{1, 3, 4}));
    source->appendRow({new QStandardItem(QStringLiteral("6")), new QStandardItem(QStringLiteral("Clos Neuf")),
                       new QStandardItem(QStringLiteral("France")), new QStandardItem(QStringLiteral("Bordeaux"))});
    // Replaces the text "6" with the number 6, the type the other keys have.
    source->setData(source->index(5, 0), 6);
    QTest::keyClicks(region, QStringLiteral("d"));
    // "bord" now also matches the new wine 6.
    EXPECT_EQ(grid.filteredKeys(), (QVariantList{1, 3, 4, 6}));
    source->removeRows(0, 2);
    QTest::keyClick(region, Qt::Key_Backspace);
    // Wines 1 and 2 are gone, and the backspace brings the filter back to "bor".
    EXPECT_EQ(grid.filteredKeys(), (QVariantList{3, 4, 6}));
    grid.setModel(nullptr);
    source = makeCellar();
    grid.setModel(source.get(), QStringLiteral("VIN_IDX"));
    // The fresh cellar has its original regions, so only wines 1 and 4 match the kept "bor".
    EXPECT_EQ(grid.filteredKeys(), (QVariantList{1, 4})) << "\"bor\" on the cellar read again";
}

// Dates typed into the filter row as the date editors take them: in the
// order of the locale's short date, with or without separators, or year
// first; compared as dates.
TEST(DataGridDates, typedDatesCompareAsDates)
{
    const auto source = cave::ui::test::makeTable(
        {QStringLiteral("ENT_IDX"), QStringLiteral("ENT_DATE")},
        {{1, QDate(2026, 3, 7)}, {2, QDate(2026, 3, 8)}, {3, QDate(2026, 8, 3)}, {4, QDate(2025, 12, 31)}});
    DataGrid grid;
    grid.setColumns({makeColumn(QStringLiteral("ENT_IDX"), QStringLiteral("N°"), 40, ColumnKind::Number),
                     makeColumn(QStringLiteral("ENT_DATE"), QStringLiteral("Date"), 80, ColumnKind::Date)});
    grid.setModel(source.get(), QStringLiteral("ENT_IDX"));
    const struct {
        QLocale locale;
        const char* typed;
        QVariantList shown;
    } cases[] = {
        {QLocale(QLocale::French, QLocale::France), "= 08/03/2026", {2}},
        {QLocale(QLocale::French, QLocale::France), "= 8.3.2026", {2}},
        {QLocale(QLocale::French, QLocale::France), "< 08032026", {1, 4}},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), ">= 08/03/2026", {2, 3}},
        {QLocale(QLocale::English, QLocale::UnitedStates), "= 08/03/2026", {3}},
        {QLocale(QLocale::English, QLocale::UnitedStates), "> 2026-03-07", {2, 3}},
        {QLocale(QLocale::French, QLocale::France), "<> 2026-03-08", {1, 3, 4}},
        {QLocale(QLocale::French, QLocale::France), "= 31/02/2026", {}}, // no such day: compared as text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString() + " " + c.typed);
        // Set before the filter, because the typed date is read in the default locale.
        QLocale::setDefault(c.locale);
        grid.setColumnFilter(QStringLiteral("ENT_DATE"), QString::fromUtf8(c.typed));
        EXPECT_EQ(grid.filteredKeys(), c.shown);
        grid.clearFilter();
    }
    // Restored so that later tests parse dates in the C locale.
    QLocale::setDefault(QLocale::c());
}

// A click on a caption sorts ascending with the indicator, a second click
// descending; the filter row below the captions does not take the click.
TEST_F(DataGridTest, clickingAHeaderSortsAndTogglesTheOrder)
{
    grid.setFilterRowVisible(true);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    auto* header = static_cast<GridHeader*>(grid.view()->header());
    const int column = 1; // VIN_DOMAINE_CHATEAU
    // The point sits in the upper part of the header, on the caption line above the filter row.
    const QPoint caption(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                         header->fontMetrics().height() / 2 + 2);
    // Checks that the point really hits column 1 before clicking there.
    ASSERT_EQ(header->logicalIndexAt(caption), column);

    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, caption);
    EXPECT_EQ(grid.sortColumn(), QStringLiteral("VIN_DOMAINE_CHATEAU"));
    EXPECT_EQ(grid.sortOrder(), Qt::AscendingOrder);
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), column);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    const QVariantList ascending = grid.filteredKeys();

    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, caption);
    EXPECT_EQ(grid.sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QVariantList reversed = ascending;
    std::reverse(reversed.begin(), reversed.end());
    // An exact reverse is expected, because the domain names are all different and so have no
    // ties.
    EXPECT_EQ(grid.filteredKeys(), reversed);
}

// Detail columns take the width of their caption or their widest value.
TEST_F(DataGridTest, detailColumnsFitTheirCaptionsAndValues)
{
    auto purchases = cave::ui::test::makeTable(
        {QStringLiteral("ENT_IDX"), QStringLiteral("ENT_CODE_VIN"), QStringLiteral("ENT_QTE")},
        {{10, 1, 6}, {11, 1, QStringLiteral("a quantity written out at length")}});
    DetailLevel level = cave::ui::test::purchaseLevel(purchases.get());
    // Both designed widths are set smaller than the caption and the longest value, so the shown
    // widths must grow.
    level.columns[0].width = 20;
    level.columns[1].width = 20;
    grid.addDetailLevel(level);
    grid.setDetailColumnCaption(level.name, QStringLiteral("ENT_IDX"), QStringLiteral("Purchase number in the cellar"));

    QFont bold = grid.view()->font();
    bold.setBold(true);
    const QList<GridColumn>& shown = grid.gridModel()->detailLevels().first().columns;
    // Captions are measured in bold, values in the view's font.
    EXPECT_GE(shown[0].width, QFontMetrics(bold).horizontalAdvance(QStringLiteral("Purchase number in the cellar")));
    EXPECT_GE(shown[1].width,
              QFontMetrics(grid.view()->font()).horizontalAdvance(QStringLiteral("a quantity written out at length")));
    // Only the width shown grows; the level as the grid holds it keeps its designed 20.
    EXPECT_EQ(grid.detailLevels().first().columns[1].width, 20) << "the designed width stays";
}

// Every record row is as high as the tallest picture any row may show, in
// any order, also the last one and the rows whose value has no picture.
TEST_F(DataGridTest, recordRowsKeepOneHeightWhateverTheirPicturesAndOrder)
{
    auto purchases = cave::ui::test::makePurchases();
    grid.addDetailLevel(cave::ui::test::purchaseLevel(purchases.get())); // rows of their own height
    GridColumn stock = grid.column(QStringLiteral("VIN_QTE"));
    stock.kind = ColumnKind::ImageCombo;
    QPixmap picture(16, 30);
    picture.fill(Qt::red);
    // Only VIN_QTE 6, which is wine 1, has a 30-pixel-high picture, yet every row must take its
    // height.
    stock.items = {{6, QStringLiteral("six"), picture}}; // only wine 1 shows a picture
    grid.updateColumn(stock);
    grid.resize(800, 160);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const struct {
        int rowHeight;
        int expected;
    } cases[] = {{0, 32}, {42, 42}};
    for (const auto& c : cases) {
        grid.setRowHeight(c.rowHeight);
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            SCOPED_TRACE(testing::Message() << "row height " << c.rowHeight << ", order " << order);
            grid.sortBy(QStringLiteral("VIN_DOMAINE_CHATEAU"), order);
            QApplication::processEvents();
            QAbstractItemModel* model = grid.view()->model();
            ASSERT_EQ(model->rowCount(), 5);
            for (int row = 0; row < model->rowCount(); ++row)
                EXPECT_EQ(grid.view()->visualRect(model->index(row, 1)).height(), c.expected) << "row " << row;
            grid.last();
            QApplication::processEvents();
            const QRect last = grid.view()->visualRect(model->index(model->rowCount() - 1, 1));
            // At a grid height of 160, scrolling to the last record must bring it fully into view.
            EXPECT_LE(last.bottom(), grid.view()->viewport()->height()) << "the last row shows whole";
        }
    }
}

TEST_F(DataGridTest, predicateCombinesWithTheFilterRow)
{
    grid.setFilterPredicate([](const GridRow& row) { return row.value(QStringLiteral("VIN_QTE")).toInt() > 0; });
    // The predicate drops wine 2, which has no stock, leaving 4 records.
    EXPECT_EQ(grid.recordCount(), 4);
    grid.setColumnFilter(QStringLiteral("PAY_NOM"), QStringLiteral("france"));
    // France matches wines 1, 2 and 4; the predicate still drops wine 2.
    EXPECT_EQ(grid.filteredKeys(), (QVariantList{1, 4}));
    grid.setFilterPredicate({});
    // Without the predicate, all three French wines pass the filter row.
    EXPECT_EQ(grid.recordCount(), 3);
}

TEST_F(DataGridTest, navigationFollowsTheDisplayOrderAcrossGroups)
{
    grid.setGrouping({QStringLiteral("PAY_NOM")});
    QSignalSpy focus(&grid, &DataGrid::focusedRowChanged);
    grid.first();
    // Groups come in the order Espagne (3), France (1, 2, 4), Italie (5).
    EXPECT_EQ(grid.focusedKey().toInt(), 3); // Espagne first
    EXPECT_TRUE(grid.isFirst());
    // At the first record, prior stays put and emits nothing.
    grid.prior();
    EXPECT_EQ(grid.focusedKey().toInt(), 3);
    grid.next();
    EXPECT_EQ(grid.focusedKey().toInt(), 1); // into the France group, opened
    EXPECT_TRUE(grid.view()->isExpanded(grid.gridModel()->findMaster(1).parent()));
    grid.last();
    EXPECT_EQ(grid.focusedKey().toInt(), 5);
    EXPECT_TRUE(grid.isLast());
    grid.next();
    EXPECT_EQ(grid.focusedKey().toInt(), 5);
    // The first, next and last calls emit; the prior and the final next do not move.
    EXPECT_EQ(focus.count(), 3);
    ASSERT_TRUE(grid.locate(4));
    EXPECT_EQ(grid.focusedValue(QStringLiteral("VIN_DOMAINE_CHATEAU")).toString(), QStringLiteral("Château Pérac"));
    // No wine has key 42.
    EXPECT_FALSE(grid.locate(42));
}

TEST_F(DataGridTest, navigationOnOneRecordDoesNothing)
{
    // Only wine 2 passes the filter.
    grid.setColumnFilter(QStringLiteral("VIN_IDX"), QStringLiteral("= 2"));
    grid.first();
    // The spy starts after first, so any move on the single record would show up as a signal.
    QSignalSpy focus(&grid, &DataGrid::focusedRowChanged);
    EXPECT_TRUE(grid.isFirst());
    EXPECT_TRUE(grid.isLast());
    grid.next();
    grid.prior();
    grid.last();
    EXPECT_EQ(focus.count(), 0);
}

TEST_F(DataGridTest, focusSurvivesARegroup)
{
    grid.locate(4);
    grid.setGrouping({QStringLiteral("REG_NOM")});
    EXPECT_EQ(grid.focusedKey().toInt(), 4);
    // Neither the regroup nor the new sort moves the focus off wine 4.
    grid.sortBy(QStringLiteral("VIN_QTE"), Qt::DescendingOrder);
    EXPECT_EQ(grid.focusedKey().toInt(), 4);
}

TEST_F(DataGridTest, hitTestTellsRecordsFromGroupRows)
{
    grid.show();
    grid.setGrouping({QStringLiteral("PAY_NOM")});
    grid.locate(1);
    GridView* view = grid.view();
    // Row 0 at the top level is the first group row, Espagne; locate(1) has opened France.
    const QRect groupRect = view->visualRect(grid.gridModel()->index(0, 0));
    const QRect recordRect = view->visualRect(grid.gridModel()->findMaster(1));
    EXPECT_FALSE(grid.isDataRowAt(groupRect.center()));
    EXPECT_TRUE(grid.isDataRowAt(recordRect.center()));
    EXPECT_EQ(grid.keyAt(recordRect.center()).toInt(), 1);
    // A point near the bottom of the viewport lies below every row.
    EXPECT_FALSE(grid.isDataRowAt(QPoint(5, view->viewport()->height() - 2)));
}

TEST_F(DataGridTest, columnArrangementSurvivesRebuilds)
{
    grid.setColumnWidth(QStringLiteral("PAY_NOM"), 123);
    grid.setColumnVisible(QStringLiteral("REG_NOM"), false);
    grid.setColumnOrder({QStringLiteral("VIN_QTE"), QStringLiteral("VIN_IDX")});
    grid.setGrouping({QStringLiteral("PAY_NOM")});
    source->removeRow(0);
    QHeaderView* header = grid.view()->header();
    // The 123-pixel width stays on section 2 (PAY_NOM), and REG_NOM (section 3) stays hidden after
    // the regroup and the row removal.
    EXPECT_EQ(header->sectionSize(2), 123);
    EXPECT_TRUE(header->isSectionHidden(3));
    EXPECT_EQ(header->logicalIndex(0), 4);
    // The partial order puts VIN_QTE (logical 4) first, VIN_IDX (0) second, and leaves the other
    // columns after them.
    EXPECT_EQ(header->logicalIndex(1), 0);
    EXPECT_EQ(grid.columnOrder().first(), QStringLiteral("VIN_QTE"));
}

TEST_F(DataGridTest, groupIndentationIsAddedToTheFirstColumnNotTakenFromIt)
{
    QHeaderView* header = grid.view()->header();
    grid.setGrouping({QStringLiteral("PAY_NOM"), QStringLiteral("REG_NOM")});
    const int indent = grid.view()->indentation() * 3;
    // With two group levels, section 0 is VIN_IDX's 40 pixels plus three indentation steps, while
    // the column width reported stays 40.
    EXPECT_EQ(header->sectionSize(0), 40 + indent);
    EXPECT_EQ(grid.columnWidth(QStringLiteral("VIN_IDX")), 40);
    header->resizeSection(0, 60 + indent); // the user widens it
    // Resizing the section updates the column's own width, without the indentation.
    EXPECT_EQ(grid.columnWidth(QStringLiteral("VIN_IDX")), 60);
    grid.setColumnOrder({QStringLiteral("VIN_QTE")}); // another column comes first
    EXPECT_EQ(grid.view()->treePosition(), 4);
    EXPECT_EQ(header->sectionSize(0), 60);
    // The indentation moves to VIN_QTE (40) as the new tree column, and VIN_IDX returns to its 60.
    EXPECT_EQ(header->sectionSize(4), 40 + indent);
    grid.setGrouping({});
    EXPECT_EQ(header->sectionSize(4), 40);
}

TEST_F(DataGridTest, minimumWidthHolds)
{
    GridColumn score = grid.column(QStringLiteral("VIN_DOMAINE_CHATEAU"));
    score.minWidth = 110;
    grid.updateColumn(score);
    grid.view()->header()->resizeSection(1, 30);
    // Resizing the section to 30 is held at the column's minimum of 110.
    EXPECT_EQ(grid.columnWidth(QStringLiteral("VIN_DOMAINE_CHATEAU")), 110);
}

TEST_F(DataGridTest, multiSelectGivesKeysInDisplayOrder)
{
    grid.setMultiSelect(true);
    auto* sel = grid.view()->selectionModel();
    const auto flags = QItemSelectionModel::Select | QItemSelectionModel::Rows;
    sel->select(grid.gridModel()->findMaster(4), flags);
    sel->select(grid.gridModel()->findMaster(2), flags);
    // Wine 4 is selected first, but the keys come back in display order.
    EXPECT_EQ(grid.selectedKeys(), (QVariantList{2, 4}));
    grid.setMultiSelect(false);
    EXPECT_FALSE(grid.isMultiSelect());
}

TEST_F(DataGridTest, updateLockRebuildsOnceAtTheOutermostEnd)
{
    QSignalSpy resets(grid.gridModel(), &QAbstractItemModel::modelReset);
    grid.beginUpdate();
    grid.beginUpdate();
    grid.setGrouping({QStringLiteral("PAY_NOM")});
    // Removes wine 5, the Italian wine, while the grid is locked.
    source->removeRow(4);
    grid.setColumnFilter(QStringLiteral("PAY_NOM"), QStringLiteral("fr"));
    grid.endUpdate();
    // The inner endUpdate only lowers the nesting, so there is no reset yet.
    EXPECT_EQ(resets.count(), 0);
    EXPECT_TRUE(grid.isUpdating());
    grid.endUpdate();
    EXPECT_EQ(resets.count(), 1);
    // The single rebuild sees all three changes: the French wines 1, 2 and 4 remain.
    EXPECT_EQ(grid.recordCount(), 3);
}

TEST_F(DataGridTest, customPainterAndContentStyleDrawTheCell)
{
    QList<int> paintedValues;
    grid.setCellPainter(QStringLiteral("VIN_QTE"),
                        [&](QPainter& p, const QStyleOptionViewItem& opt, const GridRow&, const QVariant& value) {
                            paintedValues << value.toInt();
                            p.fillRect(opt.rect, Qt::green);
                            // Returning true tells the grid that the painter has drawn the cell.
                            return true;
                        });
    grid.setContentStyle(QStringLiteral("COLOR"), [](const GridRow& row) -> std::optional<CellStyle> {
        const QVariant c = row.value(QStringLiteral("TAL_COULEUR"));
        if (c.isNull())
            return std::nullopt;
        return CellStyle{QColor(Qt::blue), {}, false};
    });
    grid.show();
    QApplication::processEvents();
    QImage image(grid.view()->viewport()->size(), QImage::Format_RGB32);
    grid.view()->viewport()->render(&image);
    // 12 is wine 3's stock, so the painter ran at least for that row.
    EXPECT_TRUE(paintedValues.contains(12));
    const auto pixel = [&](int key, const char* column) {
        const QModelIndex i =
            grid.gridModel()->findMaster(key).siblingAtColumn(grid.gridModel()->columnIndex(QLatin1String(column)));
        return QColor(image.pixel(grid.view()->visualRect(i).center()));
    };
    // Loose bounds, because the centre pixel may mix the style colour with the row's own.
    const auto blueish = [](const QColor& c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; };
    EXPECT_EQ(pixel(3, "VIN_QTE"), QColor(Qt::green));
    EXPECT_TRUE(blueish(pixel(1, "COLOR")));  // TAL_COULEUR set
    // Wine 2's colour is null, so the style gives no colour and its cell keeps the normal colours.
    EXPECT_FALSE(blueish(pixel(2, "COLOR"))); // TAL_COULEUR null
    grid.setCellPainter(QStringLiteral("VIN_QTE"), {});
    EXPECT_FALSE(grid.hasCellPainter(QStringLiteral("VIN_QTE")));
}

TEST_F(DataGridTest, checkBoxEditsStoreTheColumnValues)
{
    GridColumn alert = makeColumn(QStringLiteral("TAL_COULEUR"), QStringLiteral("Alerte"), 40, ColumnKind::CheckBox);
    alert.editor = EditorKind::CheckBox;
    alert.checkedValue = QStringLiteral("O");
    alert.uncheckedValue = QStringLiteral("N");
    QList<GridColumn> cols = cellarColumns();
    cols << alert;
    grid.setColumns(cols);
    grid.setEditable(true);
    GroupingModel* m = grid.gridModel();
    const QModelIndex cell = m->findMaster(2).siblingAtColumn(m->columnIndex(QStringLiteral("TAL_COULEUR")));
    ASSERT_TRUE(cell.flags() & Qt::ItemIsUserCheckable);
    // Wine 2's TAL_COULEUR is null, and a null value is never checked.
    EXPECT_EQ(cell.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    ASSERT_TRUE(m->setData(cell, Qt::Checked, Qt::CheckStateRole));
    // Source row 1 is wine 2, and column 6 is TAL_COULEUR: checking stores the column's checked
    // value "O".
    EXPECT_EQ(source->index(1, 6).data().toString(), QStringLiteral("O"));
    grid.setEditable(false);
    EXPECT_FALSE(m->findMaster(2).siblingAtColumn(1).flags() & Qt::ItemIsEditable);
}

TEST_F(DataGridTest, sourceRowsAreFocusedThroughFilterAndGroups)
{
    grid.setGrouping({QStringLiteral("PAY_NOM")});
    grid.setColumnFilter(QStringLiteral("VIN_QTE"), QStringLiteral("> 0"));
    // Source row 3 is wine 4, whose stock of 3 passes "> 0"; the cursor lands in the VIN_QTE
    // column.
    ASSERT_TRUE(grid.focusSourceRow(3, QStringLiteral("VIN_QTE"))); // wine 4
    EXPECT_EQ(grid.focusedKey().toInt(), 4);
    EXPECT_EQ(grid.focusedSourceRow(), 3);
    EXPECT_EQ(grid.view()->currentIndex().column(), grid.gridModel()->columnIndex(QStringLiteral("VIN_QTE")));
    // Source row 1 is wine 2, with no stock, so it is filtered out and cannot take the focus.
    EXPECT_FALSE(grid.focusSourceRow(1)); // wine 2 has no stock: filtered out
    EXPECT_FALSE(grid.focusSourceRow(99));
    // Failed attempts leave the focus where it was.
    EXPECT_EQ(grid.focusedKey().toInt(), 4);
}

TEST(DataGridOverMemData, readsFieldNamesAndStoredValues)
{
    using namespace cave::memdata;
    MemData table;
    const auto field = [](const char* name, FieldType type) {
        MemField f;
        f.name = QLatin1String(name);
        f.type = type;
        // Only string fields get a size, here 40.
        f.size = type == FieldType::String ? 40 : 0;
        f.displayLabel = QStringLiteral("Label of ") + f.name;
        return f;
    };
    table.setFields({field("VIN_IDX", FieldType::Integer), field("VIN_NOM", FieldType::String),
                     field("VIN_QTE", FieldType::Integer)});
    table.open();
    table.appendLoaded({7, QStringLiteral("Rouge"), 3});
    table.appendLoaded({8, QStringLiteral("Blanc"), QVariant()});
    table.endLoad();
    MemDataModel model(&table);
    DataGrid grid;
    grid.setColumns({makeColumn(QStringLiteral("VIN_IDX"), QStringLiteral("N°")),
                     makeColumn(QStringLiteral("VIN_NOM"), QStringLiteral("Nom")),
                     makeColumn(QStringLiteral("VIN_QTE"), QStringLiteral("Qté"), 40, ColumnKind::Number)});
    grid.setModel(&model, QStringLiteral("VIN_IDX"));
    grid.setFooterSummaries({{QStringLiteral("VIN_QTE"), SummaryKind::Count, QString(), {}}});
    EXPECT_EQ(grid.recordCount(), 2);
    ASSERT_TRUE(grid.locate(8));
    EXPECT_EQ(grid.focusedValue(QStringLiteral("VIN_NOM")).toString(), QStringLiteral("Blanc"));
    // Count skips the null stock of wine 8, so only wine 7's value is counted.
    EXPECT_EQ(grid.footerValue(0).toInt(), 1); // the null stock is not counted
    table.close();
    // Closing the table empties the grid.
    EXPECT_EQ(grid.recordCount(), 0);
}

} // namespace
