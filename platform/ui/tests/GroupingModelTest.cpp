/*
 * Exercises GroupingModel, which turns the cellar source model into a tree of group rows, master
 * records, detail-level captions with their rows, and group footers. The fixture sets the columns
 * and the key field before attaching the source model. QAbstractItemModelTester in Fatal mode then
 * checks every structural change each test makes against Qt's item-model rules. The tests cover
 * record order with and without grouping, sorting inside groups, footer and group summaries and
 * their money formatting, summaries following edited values, detail rows joined on the record key,
 * deferred rebuilds while locked, unbound values kept per key, and grouping ten thousand records.
 */
#include "GroupingModel.h"
#include "CellarFixture.h"
#include "ValueFormat.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPixmap>
#include <QSignalSpy>

using namespace cave::ui;
using cave::ui::test::cellarColumns;
using cave::ui::test::makeCellar;
using cave::ui::test::makePurchases;

namespace {

class GroupingModelTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        source = makeCellar();
        model.setColumns(cellarColumns());
        model.setKeyField(QStringLiteral("VIN_IDX"));
        model.setSourceModel(source.get());
        tester =
            std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // Maps a field name to its column index in the model; setGrouping and setSortColumn take these
    // indexes.
    int col(const char* id) const { return model.columnIndex(QLatin1String(id)); }

    // The ordinal counts master records in display order, across group boundaries.
    QVariant keyAt(int ordinal) const { return model.keyValue(model.masterIndex(ordinal)); }

    QList<int> keysInOrder() const
    {
        QList<int> keys;
        for (int i = 0; i < model.masterCount(); ++i)
            keys << keyAt(i).toInt();
        return keys;
    }

    std::unique_ptr<QStandardItemModel> source;
    GroupingModel model;
    // Declared last, so the tester is destroyed before the model and source it watches.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(GroupingModelTest, withoutGroupingShowsRecordsInSourceOrder)
{
    EXPECT_EQ(model.rowCount(), 5);
    // With no grouping and no sort, masters keep the source row order.
    EXPECT_EQ(keysInOrder(), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(model.index(2, col("REG_NOM")).data().toString(), QStringLiteral("Rioja"));
    EXPECT_EQ(model.rowKind(model.index(0, 0)), RowKind::Master);
}

TEST_F(GroupingModelTest, groupsNestOutermostFirstAndOrderByValue)
{
    // Grouping columns are listed outermost first: country, then region.
    model.setGrouping({col("PAY_NOM"), col("REG_NOM")});
    ASSERT_EQ(model.rowCount(), 3);
    // Groups are ordered by value, so Espagne comes before France and Italie; a group row reads as
    // the column caption, " : ", then the value.
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("Pays : Espagne"));
    const QModelIndex france = model.index(1, 0);
    EXPECT_EQ(model.rowKind(france), RowKind::Group);
    ASSERT_EQ(model.rowCount(france), 2); // Bordeaux, Bourgogne
    const QModelIndex bordeaux = model.index(0, 0, france);
    EXPECT_EQ(bordeaux.data().toString(), QStringLiteral("Région : Bordeaux"));
    EXPECT_EQ(model.rowCount(bordeaux), 2);
    // A record under two group levels sits at depth 2.
    EXPECT_EQ(model.depth(model.index(0, 0, bordeaux)), 2);
    // Display order walks the groups: Espagne, France/Bordeaux, France/Bourgogne, Italie.
    EXPECT_EQ(keysInOrder(), (QList<int>{3, 1, 4, 2, 5}));
}

TEST_F(GroupingModelTest, sortsWithinGroupsNumerically)
{
    model.setGrouping({col("PAY_NOM")});
    model.setSortColumn(col("VIN_QTE"), Qt::DescendingOrder);
    // Descending by quantity inside each country: Espagne holds only 3, France orders 1, 4, 2 and
    // Italie holds only 5.
    EXPECT_EQ(keysInOrder(), (QList<int>{3, 1, 4, 2, 5}));
    model.setSortColumn(col("VIN_QTE"), Qt::AscendingOrder);
    // Ascending reverses the order inside France to 2, 4, 1, while the order of the groups stays
    // the same.
    EXPECT_EQ(keysInOrder(), (QList<int>{3, 2, 4, 1, 5}));
    // Sorting on the grouped column reverses the groups.
    model.setSortColumn(col("PAY_NOM"), Qt::DescendingOrder);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("Pays : Italie"));
}

TEST_F(GroupingModelTest, footerAndGroupSummariesSkipNulls)
{
    // The third footer summary counts VIN_DOMAINE_CHATEAU but is shown in the REG_NOM column,
    // which footerText reads at the check below.
    model.setFooterSummaries(
        {{QStringLiteral("VIN_VALEUR_TOTALE"), SummaryKind::Sum, QStringLiteral("0.00"), {}},
         {QStringLiteral("VIN_VALEUR_TOTALE"), SummaryKind::Average, {}, {}},
         {QStringLiteral("VIN_DOMAINE_CHATEAU"), SummaryKind::Count, QStringLiteral("#"), QStringLiteral("REG_NOM")}});
    model.setGroupSummaries(
        {{QStringLiteral("VIN_VALEUR_TOTALE"), SummaryKind::Sum, QStringLiteral("# ##0.00"), {}},
         {QStringLiteral("VIN_DOMAINE_CHATEAU"), SummaryKind::Count, QStringLiteral("0"), QStringLiteral("REG_NOM")}});
    model.setGrouping({col("PAY_NOM")});

    // footerValue is indexed by the order of the footer summaries, not by column.
    EXPECT_DOUBLE_EQ(model.footerValue(0).toDouble(), 291.5);
    EXPECT_DOUBLE_EQ(model.footerValue(1).toDouble(), 291.5 / 4); // one wine has no value
    // Every one of the five wines has a name, so the count is 5.
    EXPECT_EQ(model.footerValue(2).toInt(), 5);
    EXPECT_EQ(model.footerText(col("REG_NOM")), QStringLiteral("5"));

    const QModelIndex france = model.index(1, 0);
    // A group's last child row is its footer.
    const QModelIndex footer = model.index(model.rowCount(france) - 1, col("VIN_VALEUR_TOTALE"), france);
    ASSERT_EQ(model.rowKind(footer), RowKind::GroupFooter);
    // France's wines total 195.0; the expected text comes from formatNumber, so the check holds
    // whatever the locale's separators are.
    EXPECT_EQ(footer.data().toString(), formatNumber(195.0, QStringLiteral("# ##0.00")));
    // France has three wines, two in Bordeaux and one in Bourgogne, so the region-column count
    // reads 3.
    EXPECT_EQ(footer.siblingAtColumn(col("REG_NOM")).data().toString(), QStringLiteral("3"));
}

// Money reads the same in the rows, the group footers (given the plain money
// picture, as the cellar's are) and the footer; other pictures are kept.
TEST_F(GroupingModelTest, moneySummariesReadAsTheColumnsMoney)
{
    QList<GridColumn> columns = cellarColumns();
    for (GridColumn& c : columns) {
        if (c.fieldName == QLatin1String("VIN_VALEUR_TOTALE"))
            c.kind = ColumnKind::Currency;
    }
    model.setColumns(columns);
    // This footer sum has no picture, yet it reads as currency, since the column is Currency.
    model.setFooterSummaries({{QStringLiteral("VIN_VALEUR_TOTALE"), SummaryKind::Sum, {}, {}}});
    // The group sum uses the plain money picture and so reads as currency. The average, shown
    // under VIN_QTE, keeps its own "0.0": 195 / 3 = 65.0.
    model.setGroupSummaries({{QStringLiteral("VIN_VALEUR_TOTALE"), SummaryKind::Sum, kMoneyPicture, {}},
                             {QStringLiteral("VIN_VALEUR_TOTALE"), SummaryKind::Average, QStringLiteral("0.0"),
                              QStringLiteral("VIN_QTE")}});
    model.setGrouping({col("PAY_NOM")});

    const QModelIndex france = model.index(1, 0);
    const QModelIndex footer = model.index(model.rowCount(france) - 1, col("VIN_VALEUR_TOTALE"), france);
    ASSERT_EQ(model.rowKind(footer), RowKind::GroupFooter);
    EXPECT_EQ(footer.data().toString(), QLocale().toCurrencyString(195.0));
    EXPECT_EQ(footer.siblingAtColumn(col("VIN_QTE")).data().toString(), formatNumber(65.0, QStringLiteral("0.0")));
    EXPECT_EQ(model.footerText(col("VIN_VALEUR_TOTALE")), QLocale().toCurrencyString(291.5));
    const QModelIndex record = model.index(0, col("VIN_VALEUR_TOTALE"), france);
    // A record cell shows its raw value, read through RawValueRole, written as the locale's
    // currency.
    EXPECT_EQ(record.data().toString(), QLocale().toCurrencyString(record.data(RawValueRole).toDouble()));
}

TEST_F(GroupingModelTest, summariesFollowEditedValues)
{
    model.setFooterSummaries({{QStringLiteral("VIN_QTE"), SummaryKind::Sum, QStringLiteral("0"), {}}});
    EXPECT_EQ(model.footerText(col("VIN_QTE")), QStringLiteral("23"));
    // The spy starts after the summaries are set, so only resets caused by the edit would count.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // Setting source row 1, column 4 to 10 moves the VIN_QTE sum from 23 to 33.
    source->setData(source->index(1, 4), 10);
    EXPECT_EQ(model.footerText(col("VIN_QTE")), QStringLiteral("33"));
    EXPECT_EQ(resets.count(), 0); // a value edit does not rebuild the tree
}

TEST_F(GroupingModelTest, detailRowsJoinOnTheirKey)
{
    auto purchases = makePurchases();
    DetailLevel level = cave::ui::test::purchaseLevel(purchases.get());
    model.setDetailLevels({level});

    const QModelIndex wine1 = model.findMaster(1);
    ASSERT_EQ(model.rowCount(wine1), 1);
    // The first child of a master with purchases is the level's caption row.
    const QModelIndex caption = model.index(0, 0, wine1);
    EXPECT_EQ(model.rowKind(caption), RowKind::Level);
    EXPECT_EQ(caption.data().toString(), QStringLiteral("Entrées"));
    // Under the caption come a header row of column titles, then one row for each purchase.
    ASSERT_EQ(model.rowCount(caption), 3); // header + two purchases
    EXPECT_EQ(model.index(0, 1, caption).data().toString(), QStringLiteral("Qté"));
    EXPECT_EQ(model.index(2, 1, caption).data().toString(), QStringLiteral("2"));
    // The second purchase of wine 1 has ENT_IDX 11, read by field name through fieldValue.
    EXPECT_EQ(model.fieldValue(model.index(2, 0, caption), QStringLiteral("ENT_IDX")).toInt(), 11);
    // Wine 2 has no purchases, so it gets no caption row either.
    EXPECT_EQ(model.rowCount(model.findMaster(2)), 0);

    level.visible = false;
    // A hidden level drops its caption and rows from every master.
    model.setDetailLevel(0, level);
    EXPECT_EQ(model.rowCount(model.findMaster(1)), 0);
}

TEST_F(GroupingModelTest, lockedModelRebuildsOnceOnUnlock)
{
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setLocked(true);
    model.setGrouping({col("PAY_NOM")});
    source->removeRow(0);
    // Two source rows are removed while locked; neither they nor the grouping change may reset the
    // model yet.
    source->removeRow(0);
    EXPECT_EQ(resets.count(), 0);
    model.setLocked(false);
    // Unlocking applies all the pending changes in a single reset.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.masterCount(), 3);
    // Wines 3, 4 and 5 remain, one in each country, so there are three group rows.
    EXPECT_EQ(model.rowCount(), 3);
}

TEST_F(GroupingModelTest, unboundValuesAreKeptPerRecordKey)
{
    QPixmap thumb(10, 5);
    thumb.fill(Qt::red);
    // The value is stored against record key 4, not a row, so it follows the wine when grouping
    // rebuilds the rows.
    model.setUnboundValue(QStringLiteral("IMAGE"), 4, thumb);
    model.setGrouping({col("PAY_NOM")}); // survives a rebuild
    const QModelIndex wine4 = model.findMaster(4).siblingAtColumn(col("IMAGE"));
    EXPECT_EQ(wine4.data(Qt::DecorationRole).value<QPixmap>().size(), QSize(10, 5));
    // Wine 3 was given no image, so its cell has no decoration.
    EXPECT_FALSE(model.findMaster(3).siblingAtColumn(col("IMAGE")).data(Qt::DecorationRole).isValid());
    model.clearUnboundValues(QStringLiteral("IMAGE"));
    EXPECT_FALSE(model.findMaster(4).siblingAtColumn(col("IMAGE")).data(Qt::DecorationRole).isValid());
}

TEST(GroupingModelLarge, groupsTenThousandRecords)
{
    QList<QVariantList> rows;
    for (int i = 0; i < 10000; ++i)
        rows << QVariantList{i + 1,
                             QStringLiteral("Wine %1").arg(i),
                             QStringLiteral("C%1").arg(i % 7),
                             QStringLiteral("R%1").arg(i % 31),
                             i % 13,
                             double(i)};
    auto source = cave::ui::test::makeTable({QStringLiteral("VIN_IDX"), QStringLiteral("VIN_DOMAINE_CHATEAU"),
                                             QStringLiteral("PAY_NOM"), QStringLiteral("REG_NOM"),
                                             QStringLiteral("VIN_QTE"), QStringLiteral("VIN_VALEUR_TOTALE")},
                                            rows);
    GroupingModel model;
    model.setColumns(cellarColumns());
    model.setKeyField(QStringLiteral("VIN_IDX"));
    model.setSourceModel(source.get());
    // Groups by columns 2 and 3, which give 7 outer groups and, inside them, the field-3 values
    // found with each field-2 value.
    model.setGrouping({2, 3});
    EXPECT_EQ(model.rowCount(), 7);
    EXPECT_EQ(model.masterCount(), 10000);
    // Key 9876 is found among the grouped records by key lookup.
    EXPECT_TRUE(model.findMaster(9876).isValid());
    int inner = 0;
    for (int g = 0; g < model.rowCount(); ++g)
        inner += model.rowCount(model.index(g, 0));
    EXPECT_EQ(inner, 7 * 31); // 7 and 31 are coprime: every pair occurs
}

} // namespace
