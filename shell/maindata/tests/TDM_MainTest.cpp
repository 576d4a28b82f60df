/*
 * Tests the drink indicator rule against a table of years, then the cellar loading, indicator
 * recomputation and stock counting of TDM_Main against a small database. LoadCellarTest adds three
 * wines, three purchases and three exits to the fixture's database and fixes the current year at
 * 2008, so every computed value is known in advance. The load tests check row order, computed and
 * added columns, which detail tables open, and that the data module ends disconnected with no open
 * transaction after a success or a failure. The stock test checks that CalcStock returns its
 * counts and also writes the stock back to VINS.
 */
#include "TDM_Main.h"

#include "CellarFixture.h"
#include "Globals.h"

#include <gtest/gtest.h>

using namespace cave::maindata;
using cave::maindata::test::CellarFixture;

// Expected rule: -1 when neither year is usable (0, null or not a number), 0 before the drinking
// year, 1 from it, 2 from the peak year; 2005/2010 in 2008 gives 1. With the years reversed
// (2010/2008), 2009 still gives 0 although the peak has passed.
TEST(DrinkIndicator, FollowsDrinkingAndPeakYears)
{
    struct Case {
        QVariant drinkFrom, peakFrom;
        int year, expected;
    };
    // A default QVariant is null, which is a different case from the integer 0.
    const QVariant null;
    const Case cases[] = {
        {2005, 2010, 2008, 1},
        {2005, 2010, 2010, 2},
        {2005, 2010, 2004, 0},
        {2005, 2010, 2005, 1},
        {0, 0, 2008, -1},
        {null, null, 2008, -1},
        {2005, 0, 2008, 1},
        {2005, null, 2004, 0},
        {null, 2010, 2009, 1},
        {0, 2010, 2011, 2},
        {2010, 2008, 2009, 0},
        {2010, 2008, 2012, 2},
        {QStringLiteral("abc"), 2010, 2008, -1},
        {2005, QStringLiteral("x"), 2004, -1},
    };
    // The message names both years and the current year, so a failing row identifies itself.
    for (const Case& c : cases)
        EXPECT_EQ(drinkIndicator(c.drinkFrom, c.peakFrom, c.year), c.expected)
            << c.drinkFrom.toString().toStdString() << "/" << c.peakFrom.toString().toStdString() << " in " << c.year;
}

namespace {

// Each test gets a fresh fixture database with the rows below and a module whose current year is
// 2008.
class LoadCellarTest : public CellarFixture {
  protected:
    void SetUp() override
    {
        // The base SetUp must run first, because exec writes into the database it prepares.
        CellarFixture::SetUp();
        // Wines go in as 3, 1, 2 so the sort is visible. Wine 1 has purchases of 12 and 6 and
        // exits of 2 and 1, wine 2 has no drinking or peak years, and wine 3 has a peak year of 0.
        exec({
            QStringLiteral(
                "INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU, VIN_MILLESIME, VIN_BOIRE_DEBUT, VIN_APOGEE_DEBUT) "
                "VALUES (3, 'Clos C', 2005, 2005, 0)"),
            QStringLiteral(
                "INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU, VIN_MILLESIME, VIN_BOIRE_DEBUT, VIN_APOGEE_DEBUT) "
                "VALUES (1, 'Château A', 2003, 2005, 2010)"),
            QStringLiteral(
                "INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU, VIN_MILLESIME) VALUES (2, 'Domaine B', 2005)"),
            QStringLiteral(
                "INSERT INTO ENTREES (ENT_IDX, ENT_CODE_VIN, ENT_DATE, ENT_QTE) VALUES (10, 2, '2007-05-01', 6)"),
            QStringLiteral(
                "INSERT INTO ENTREES (ENT_IDX, ENT_CODE_VIN, ENT_DATE, ENT_QTE) VALUES (11, 1, '2008-01-01', 6)"),
            QStringLiteral(
                "INSERT INTO ENTREES (ENT_IDX, ENT_CODE_VIN, ENT_DATE, ENT_QTE) VALUES (12, 1, '2006-01-01', 12)"),
            QStringLiteral(
                "INSERT INTO SORTIES (SOR_IDX, SOR_CODE_VIN, SOR_DATE, SOR_QTE) VALUES (20, 3, '2008-02-01', 1)"),
            QStringLiteral(
                "INSERT INTO SORTIES (SOR_IDX, SOR_CODE_VIN, SOR_DATE, SOR_QTE) VALUES (21, 1, '2009-02-01', 2)"),
            QStringLiteral(
                "INSERT INTO SORTIES (SOR_IDX, SOR_CODE_VIN, SOR_DATE, SOR_QTE) VALUES (22, 1, '2008-02-01', 1)"),
        });
        // In 2008 wine 1 (2005/2010) gives 1, wine 2 (no years) gives -1 and wine 3 (2005/0) gives
        // 1.
        m_main.setCurrentYear([] { return 2008; });
    }

    // Reads one field from every row, in row order.
    QList<int> column(cave::memdata::MemData& table, const QString& field)
    {
        QList<int> values;
        for (int row = 0; row < table.recordCount(); ++row)
            values << table.rowValue(row, table.fieldIndex(field)).toInt();
        return values;
    }

    TDM_Main m_main;
};

} // namespace

TEST_F(LoadCellarTest, LoadsWinesPurchasesAndExitsThenDisconnects)
{
    // Both flags true open the purchase and exit tables as well; the value is the number of wines
    // loaded.
    const auto result = m_main.LoadCellar(true, true);
    ASSERT_TRUE(result.ok()) << result.error().toStdString();
    EXPECT_EQ(result.value(), 3);
    EXPECT_EQ(column(m_main.MD_Cave, QStringLiteral("VIN_IDX")), (QList<int>{1, 2, 3}));
    EXPECT_EQ(column(m_main.MD_Cave, QStringLiteral("indic_boire")), (QList<int>{1, -1, 1}));
    EXPECT_EQ(m_main.MD_Cave.recNo(), 1);
    // Purchases come out by wine, then by date: 12 (wine 1, 2006), 11 (wine 1, 2008), 10 (wine 2).
    EXPECT_EQ(column(m_main.MD_Entrees, QStringLiteral("ENT_IDX")), (QList<int>{12, 11, 10}));
    EXPECT_TRUE(m_main.MD_Entrees.hasField(QStringLiteral("ADR_NOM_COMPLET")));
    // The purchase table gains the address name column but not md_action_record.
    EXPECT_FALSE(m_main.MD_Entrees.hasField(QStringLiteral("md_action_record")));
    // Exits follow the same order: 22 and 21 for wine 1 by date, then 20 for wine 3.
    EXPECT_EQ(column(m_main.MD_Sorties, QStringLiteral("SOR_IDX")), (QList<int>{22, 21, 20}));
    m_main.MD_Cave.first();
    EXPECT_EQ(m_main.MD_Cave.asString(QStringLiteral("VIN_DOMAINE_CHATEAU")), QStringLiteral("Château A"));
    // m_dm is the fixture's data module, which the load leaves disconnected.
    EXPECT_FALSE(m_dm->connected());

    // Recomputing without a reload: in 2010 wine 1 reaches its peak and shows 2, while wine 3 has
    // no peak year and stays at 1.
    m_main.setCurrentYear([] { return 2010; });
    m_main.ComputeDrinkIndicator();
    EXPECT_EQ(column(m_main.MD_Cave, QStringLiteral("indic_boire")), (QList<int>{2, -1, 1}));
}

TEST_F(LoadCellarTest, ConditionAndDetailFlags)
{
    // Both flags false with a condition: only the 2005 vintages (wines 2 and 3), and neither
    // detail table is opened.
    const auto result = m_main.LoadCellar(false, false, QStringLiteral("VIN_MILLESIME = 2005"));
    ASSERT_TRUE(result.ok()) << result.error().toStdString();
    EXPECT_EQ(column(m_main.MD_Cave, QStringLiteral("VIN_IDX")), (QList<int>{2, 3}));
    EXPECT_FALSE(m_main.MD_Entrees.isActive());
    EXPECT_FALSE(m_main.MD_Sorties.isActive());
}

TEST_F(LoadCellarTest, FailureLeavesTheModuleDisconnected)
{
    // An unknown column makes the query fail; the error text must not be empty and no transaction
    // may stay open.
    const auto badCondition = m_main.LoadCellar(true, true, QStringLiteral("NO_SUCH_COLUMN = 1"));
    EXPECT_FALSE(badCondition.ok());
    EXPECT_FALSE(badCondition.error().isEmpty());
    EXPECT_FALSE(m_dm->connected());
    EXPECT_FALSE(m_dm->inTransaction());

    // The module recovers for the next load.
    EXPECT_TRUE(m_main.LoadCellar(false, false).ok());

    // A database file that does not exist makes the next load fail, and the module still ends
    // disconnected.
    cave::globals().databaseFileName = QStringLiteral("missing.dat");
    EXPECT_FALSE(m_main.LoadCellar(false, false).ok());
    EXPECT_FALSE(m_dm->connected());
}

TEST_F(LoadCellarTest, CalcStockStoresAndAnswersTheCounts)
{
    // The -7 values show that each output is overwritten.
    int stock = -7, exits = -7, entries = -7;
    // Wine 1: entries 12 + 6 = 18, exits 2 + 1 = 3, stock 18 - 3 = 15.
    ASSERT_TRUE(m_main.CalcStock(1, stock, exits, entries));
    EXPECT_EQ(stock, 15);
    EXPECT_EQ(entries, 18);
    EXPECT_EQ(exits, 3);
    EXPECT_FALSE(m_dm->inTransaction());
    // After disconnecting, a direct query shows that the stock of 15 was stored in VIN_QTE.
    EXPECT_TRUE(m_dm->DisconnectDatabase());
    EXPECT_EQ(scalar(QStringLiteral("SELECT VIN_QTE FROM VINS WHERE VIN_IDX = 1")).toInt(), 15);

    stock = -7;
    // An unknown wine returns false and sets the stock to 0.
    EXPECT_FALSE(m_main.CalcStock(999, stock, exits, entries));
    EXPECT_EQ(stock, 0);
    EXPECT_FALSE(m_dm->inTransaction());
    // Wine 2 has a single purchase of 6 and no exits, so its stock is 6.
    EXPECT_TRUE(m_main.CalcStock(2, stock, exits, entries));
    EXPECT_EQ(stock, 6);
}
