// The grid's conditions: their exact texts, what each lets through on a real
// cellar, the filter actions' exclusions, grouping order and the condition
// reports receive.
#include "GridFilters.h"
#include "GridConditions.h"
#include "MainWindowFixture.h"

#include "DataGrid.h"
#include "GridView.h"
#include "GroupingModel.h"
#include "Settings.h"

#include <QAction>
#include <QItemSelectionModel>

namespace cave::shell::test {
namespace {

// A fixed day, so the expected texts can spell out the date '03/05/2024' and the year 2024.
const QDate kToday(2024, 3, 5);
// A wine passes if its first purchase is dated on or before today, or if it has an undated
// purchase.
const QString kDelivered = QStringLiteral(
    "( (VIN_IDX IN (SELECT DISTINCT ENT_CODE_VIN FROM ENTREES GROUP BY ENT_CODE_VIN HAVING MIN(ENT_DATE) <= "
    "'03/05/2024')) OR (VIN_IDX IN (SELECT DISTINCT ENT_CODE_VIN FROM ENTREES WHERE ENT_DATE IS NULL)))");

// The last three cases build special-filter conditions from a single key: a dish, a maturity class
// or a friend.
TEST(GridConditionText, EveryConditionHasItsExactText)
{
    const struct {
        const char* name;
        QString text;
        QString expected;
    } cases[] = {
        {"stock only", gridCondition({true, false, false, false}, kToday),
         QStringLiteral("(VIN_QTE > 0) AND ") + kDelivered},
        {"alert", gridCondition({false, true, false, false}, kToday),
         QStringLiteral("( (VIN_ALERTER_SEUIL = 1) AND (VIN_SEUIL_ALERTE >= VIN_QTE) ) AND ") + kDelivered},
        {"pre-ordered", gridCondition({false, false, true, false}, kToday),
         QStringLiteral("( (VIN_IDX IN (SELECT DISTINCT ENT_CODE_VIN FROM ENTREES WHERE ENT_DATE >='03/05/2024')))")},
        {"delivered", gridCondition({}, kToday), kDelivered},
        {"to drink", gridCondition({false, false, false, true}, kToday),
         kDelivered +
             QStringLiteral(" AND ( ( (VIN_QTE > 0) AND (VIN_BOIRE_DEBUT <= 2024)  AND ( 2024 <= VIN_BOIRE_FIN) ) )")},
        {"stock and alert", gridCondition({true, true, false, false}, kToday),
         QStringLiteral("(VIN_QTE > 0) AND ( (VIN_ALERTER_SEUIL = 1) AND (VIN_SEUIL_ALERTE >= VIN_QTE) ) AND ") +
             kDelivered},
        {"dish", dishCondition(12),
         QStringLiteral("(VIN_QTE > 0) AND VIN_CODE_APPELLATION IN (SELECT acc_code_app FROM l_accords WHERE "
                        "acc_code_plat = 12)")},
        {"maturity class", maturityCondition(3), QStringLiteral("( (VIN_QTE > 0) AND (VIN_MATURITE = 3) )")},
        {"friend", friendCondition(7),
         QStringLiteral("vin_idx IN (SELECT DISTINCT VAM_CODE_VIN FROM VINS_AMIS WHERE VAM_CODE_AMI = 7)")},
    };
    // Each case's name is printed with a mismatch, so a failure points at its condition.
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected) << c.name;
}

// Returns count consecutive keys from from onward; keyRange(1, 3) gives 1, 2, 3.
QVariantList keyRange(int from, int count)
{
    QVariantList keys;
    for (int k = from; k < from + count; ++k)
        keys << k;
    return keys;
}

TEST(GridConditionText, KeyListsAreClosedSplitAndNumeric)
{
    // An empty list gives a condition that is always false, rather than an empty IN list.
    EXPECT_EQ(keyListCondition({}), QStringLiteral("(1 = 0)")) << "no key matches nothing";
    // The keys keep the order they were given in.
    EXPECT_EQ(keyListCondition({3, 1, 2}), QStringLiteral("VIN_IDX IN (3,1,2)"));
    // Only the value 4 converts to a number; the injected text and the null variant are dropped.
    EXPECT_EQ(keyListCondition({QStringLiteral("5) OR (1=1"), 4, QVariant()}), QStringLiteral("VIN_IDX IN (4)"))
        << "text that is not a number never reaches the SQL";

    // A list of exactly kMaxKeysPerList keys stays whole.
    const QString full = keyListCondition(keyRange(1, kMaxKeysPerList));
    EXPECT_FALSE(full.contains(QStringLiteral(" OR "))) << "1,500 keys still fit one list";

    // Twice the limit plus one key needs three lists. With 1,500 per list, that is 3001 keys.
    const QString split = keyListCondition(keyRange(1, 2 * kMaxKeysPerList + 1));
    // Strips the enclosing parentheses, then cuts the condition at each " OR " into its lists.
    const QStringList lists = split.mid(1, split.size() - 2).split(QStringLiteral(" OR "));
    ASSERT_EQ(lists.size(), 3) << split.left(200).toStdString();
    EXPECT_TRUE(split.startsWith(QStringLiteral("(VIN_IDX IN (1,2,")));
    // A full list of kMaxKeysPerList keys has one comma fewer than its keys.
    EXPECT_EQ(lists[0].count(QLatin1Char(',')), kMaxKeysPerList - 1);
    EXPECT_EQ(lists[1].count(QLatin1Char(',')), kMaxKeysPerList - 1);
    // The last list holds the single key that overflowed.
    EXPECT_EQ(lists[2], QStringLiteral("VIN_IDX IN (3001)"));
}

class GridFiltersTest : public MainWindowFixture {
  protected:
    // Wines 1 to 7, each made to pass one condition.
    void makeCellar()
    {
        const QDate today = QDate::currentDate();
        const int year = today.year();
        // No stock: it fails each condition that needs VIN_QTE > 0.
        wine(1, QStringLiteral("Empty"), 0);
        wine(2, QStringLiteral("Alert"), 1);
        // Purchased tomorrow: only the pre-ordered condition lets it through.
        wine(3, QStringLiteral("Tomorrow"), 6, today.addDays(1));
        wine(4, QStringLiteral("Undated"), 2, QDate());
        wine(5, QStringLiteral("Ready"), 3);
        wine(6, QStringLiteral("Paired"), 4);
        wine(7, QStringLiteral("Shared"), 5);
        // Wine 2's alert threshold 2 is at or above its quantity 1. Wine 5 may be drunk from last
        // year to next year. Wines 1 and 5 share maturity class 3, but wine 1 has no stock. Wine
        // 6's appellation 900 is paired with dish 800. Wine 7 has exit 50, which links it to
        // friend 70.
        exec({QStringLiteral("UPDATE vins SET vin_alerter_seuil = 1, vin_seuil_alerte = 2 WHERE vin_idx = 2"),
              QStringLiteral("UPDATE vins SET vin_boire_debut = %1, vin_boire_fin = %2 WHERE vin_idx = 5")
                  .arg(year - 1)
                  .arg(year + 1),
              QStringLiteral("UPDATE vins SET vin_maturite = 3 WHERE vin_idx IN (1, 5)"),
              QStringLiteral("UPDATE vins SET vin_code_appellation = 900 WHERE vin_idx = 6"),
              QStringLiteral("INSERT INTO l_plats (plat_idx, plat_nom) VALUES (800, 'Lamb')"),
              QStringLiteral("INSERT INTO l_accords (acc_code_app, acc_code_plat) VALUES (900, 800)"),
              QStringLiteral("INSERT INTO amis (amis_idx, amis_prenomnom) VALUES (70, 'Zoe')"),
              QStringLiteral("INSERT INTO sorties (sor_idx, sor_code_vin, sor_qte) VALUES (50, 7, 1)"),
              QStringLiteral("INSERT INTO vins_amis (vam_idx, vam_code_vin, vam_sortie_idx, vam_code_ami) "
                             "VALUES (1, 7, 50, 70)")});
    }

    // Reloads the grid with one condition and returns the keys it shows, sorted by number so the
    // result does not depend on row order. A failed load is reported with its error text, and the
    // keys are still returned.
    QVariantList shownAfter(const QString& condition)
    {
        const Result<int> loaded = m_window->ReloadGrid(condition);
        EXPECT_TRUE(bool(loaded)) << condition.toStdString() << ": " << (loaded ? "" : loaded.error().toStdString());
        QVariantList keys = m_window->grid()->filteredKeys();
        std::sort(keys.begin(), keys.end(), [](const QVariant& a, const QVariant& b) { return a.toInt() < b.toInt(); });
        return keys;
    }
};

// The condition is built from today's real date, matching the purchase dates makeCellar wrote.
TEST_F(GridFiltersTest, EachConditionLetsThroughItsWinesOnARealCellar)
{
    makeCellar();
    activatedWindow();
    const QDate today = QDate::currentDate();
    const struct {
        const char* name;
        QString condition;
        QVariantList expected;
    } cases[] = {
        {"delivered", gridCondition({}, today), {1, 2, 4, 5, 6, 7}},
        {"stock only", gridCondition({true, false, false, false}, today), {2, 4, 5, 6, 7}},
        {"alert", gridCondition({false, true, false, false}, today), {2}},
        {"pre-ordered", gridCondition({false, false, true, false}, today), {3}},
        {"to drink", gridCondition({false, false, false, true}, today), {5}},
        {"dish", dishCondition(800), {6}},
        {"maturity class", maturityCondition(3), {5}},
        {"friend", friendCondition(70), {7}},
        {"friend without bottles", friendCondition(71), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownAfter(c.condition), c.expected) << c.name;
}

// To drink, alert, pre-ordered and show all exclude each other; checking one unchecks the other
// three.
TEST_F(GridFiltersTest, FilterActionsExcludeEachOtherAndSpecialFiltersReplaceThem)
{
    makeCellar();
    TF_Main& w = activatedWindow();
    const MainActions& a = w.actions();
    // Hide zero stock is checked first, so each case can check that the exclusions leave it alone.
    a.A_HideStockEmpty->setChecked(true);
    const struct {
        QAction* trigger;
        QList<QAction*> unchecked;
    } cases[] = {{a.A_Vins_Boire, {a.A_Filter_Alert, a.A_PreOrderList, a.A_ShowAll}},
                 {a.A_Filter_Alert, {a.A_Vins_Boire, a.A_PreOrderList, a.A_ShowAll}},
                 {a.A_PreOrderList, {a.A_Vins_Boire, a.A_Filter_Alert, a.A_ShowAll}}};
    for (const auto& c : cases) {
        for (QAction* other : c.unchecked)
            other->setChecked(true);
        // Unchecked first, so trigger toggles it to checked, as a user's click would.
        c.trigger->setChecked(false);
        c.trigger->trigger();
        EXPECT_TRUE(c.trigger->isChecked()) << c.trigger->objectName().toStdString();
        for (QAction* other : c.unchecked)
            EXPECT_FALSE(other->isChecked()) << other->objectName().toStdString();
        EXPECT_TRUE(a.A_HideStockEmpty->isChecked()) << "hide zero stock is not one of them";
        // After each click, the grid's condition is the one built from the actions as they now
        // stand.
        EXPECT_EQ(w.state().currentWhere, w.filters().condition());
    }
    // The show-all setting is stored as false after it was unchecked.
    EXPECT_FALSE(settings::IniReadBool(QStringLiteral("Grids"), QStringLiteral("ShowAllData"), false));

    // A special filter ignores the actions; the next refresh returns to them.
    w.filters().ApplyFriendFilter(70);
    // Each special filter sets its own condition in place of the one built from the actions.
    EXPECT_EQ(w.state().currentWhere, friendCondition(70));
    w.filters().ApplyDishFilter(800);
    EXPECT_EQ(w.state().currentWhere, dishCondition(800));
    EXPECT_TRUE(w.state().dishFilterApplied);
    w.filters().ApplyMaturityFilter(3);
    EXPECT_EQ(w.state().currentWhere, maturityCondition(3));
    w.filters().ClearGridFilter();
    // Clearing returns to the condition the actions give.
    EXPECT_EQ(w.state().currentWhere, w.filters().condition());
}

// The test runs once with group-order adjustment on and once with it off.
TEST_F(GridFiltersTest, GroupingFollowsCountryRegionAppellationOnlyWhenAsked)
{
    wine(1, QStringLiteral("Alpha"), 1);
    const QString country = QStringLiteral("PAY_NOM");
    const QString region = QStringLiteral("REG_NOM");
    const QString appellation = QStringLiteral("APP_NOM_APPELLATION");
    const QString vintage = QStringLiteral("VIN_MILLESIME");
    TF_Main& w = activatedWindow();
    const MainActions& a = w.actions();
    w.actions().A_ShowAll->setChecked(false);
    for (const bool adjust : {true, false}) {
        // The grouping is emptied before each pass, so the clicks start from no grouping.
        w.state().adjustGroupOrder = adjust;
        w.grid()->setGrouping({});
        // Each triggered action adds its column as the outermost group.
        for (QAction* action : {a.A_Group_Country, a.A_Group_Region, a.A_Group_Appellation})
            action->trigger(); // each outermost as it comes
        const QStringList clicked =
            adjust ? QStringList{country, region, appellation} : QStringList{appellation, region, country};
        EXPECT_EQ(w.grid()->grouping(), clicked) << "adjust " << adjust;

        w.grid()->setGrouping({appellation, vintage, region, country}); // dragged to the group box
        // Adjustment reorders only the country, region and appellation slots, at positions 0, 2
        // and 3; the vintage stays at position 1.
        const QStringList dragged = adjust ? QStringList{country, vintage, region, appellation}
                                           : QStringList{appellation, vintage, region, country};
        EXPECT_EQ(w.grid()->grouping(), dragged) << "adjust " << adjust;
        // The grouping actions' check marks follow the grouping: vintage is grouped and type is
        // not.
        EXPECT_TRUE(a.A_Group_Annee->isChecked());
        EXPECT_FALSE(a.A_Group_Type->isChecked());

        a.A_Group_Region->trigger();
        // Triggering a checked grouping action again removes its column; groupIndex gives -1 once
        // the column is gone.
        EXPECT_EQ(w.grid()->groupIndex(region), -1);
        EXPECT_FALSE(a.A_Group_Region->isChecked());
    }
}

TEST_F(GridFiltersTest, ReportsGetTheGridConditionOrTheShownRowsAsKeys)
{
    for (int key = 1; key <= 4; ++key)
        wine(key, QStringLiteral("Wine %1").arg(key), key);
    TF_Main& w = activatedWindow();
    ui::DataGrid& grid = *w.grid();
    GridFilters& f = w.filters();

    // Every row shown: the grid's own condition, not its keys.
    grid.sortBy(QStringLiteral("VIN_IDX"));
    ASSERT_FALSE(w.state().currentWhere.isEmpty());
    // With all rows shown and no grid filter, SelectionWhere(true) returns the grid's own
    // condition, and that condition counts all four wines in the report view.
    EXPECT_EQ(f.SelectionWhere(true), w.state().currentWhere);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM v_imp_cave1 WHERE ") + f.SelectionWhere(true)).toInt(), 4);
    grid.setColumnFilter(QStringLiteral("VIN_QTE"), QStringLiteral(">= 2"));
    // Quantities are 1 to 4, so ">= 2" leaves keys 2, 3 and 4, which are passed as a key list.
    EXPECT_EQ(f.SelectionWhere(true), QStringLiteral("WHERE VIN_IDX IN (2,3,4)"));
    grid.clearFilter();

    // Three selected rows.
    w.actions().A_MultiSelect->trigger();
    auto* selection = grid.view()->selectionModel();
    // Rows are selected in the order 4, 1, 3.
    for (const int key : {4, 1, 3})
        selection->select(grid.gridModel()->findMaster(key), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The selected keys come out as 1,3,4, not in the order they were selected.
    EXPECT_EQ(f.SelectionWhere(false), QStringLiteral("WHERE VIN_IDX IN (1,3,4)"));
    w.actions().A_MultiSelect->trigger();

    // The grid's own filter: the keys it lets through, never its display text.
    grid.setColumnFilter(QStringLiteral("VIN_DOMAINE_CHATEAU"), QStringLiteral("Wine 3' OR 1=1 --"));
    EXPECT_EQ(grid.recordCount(), 0);
    EXPECT_EQ(f.SelectionWhere(false), QStringLiteral("WHERE (1 = 0)"));
    grid.setColumnFilter(QStringLiteral("VIN_DOMAINE_CHATEAU"), QStringLiteral("Wine 3"));
    // A single key is written as an equality, not an IN list.
    EXPECT_EQ(f.SelectionWhere(false), QStringLiteral("WHERE VIN_IDX = 3"));
    grid.setColumnFilter(QStringLiteral("VIN_DOMAINE_CHATEAU"), QStringLiteral("Wine"));
    // Both column filters apply at once: every name contains "Wine", and quantity 3 or more leaves
    // keys 3 and 4.
    grid.setColumnFilter(QStringLiteral("VIN_QTE"), QStringLiteral(">= 3"));
    EXPECT_EQ(f.SelectionWhere(false), QStringLiteral("WHERE VIN_IDX IN (3,4)"));
    grid.clearFilter();
    // With the grid filter cleared, the grid's own condition is returned again.
    EXPECT_EQ(f.SelectionWhere(false), w.state().currentWhere);

    // A filter that lets no row through: all visible matches nothing.
    grid.setColumnFilter(QStringLiteral("VIN_QTE"), QStringLiteral(">= 9"));
    // A filter that shows no row gives the always-false condition, rather than the grid's
    // condition or an empty list.
    EXPECT_EQ(f.SelectionWhere(true), QStringLiteral("WHERE (1 = 0)"));
}

TEST_F(GridFiltersTest, ManyShownRowsGiveSplitKeyListsThatTheEngineAccepts)
{
    // 1600 wines, each with stock and an undated purchase, so the delivered condition shows every
    // one of them.
    exec({QStringLiteral("EXECUTE BLOCK AS DECLARE k INTEGER = 1; BEGIN WHILE (k <= 1600) DO BEGIN "
                         "INSERT INTO vins (vin_idx, vin_qte) VALUES (:k, 1); "
                         "INSERT INTO entrees (ent_idx, ent_code_vin, ent_date) VALUES (:k, :k, NULL); "
                         "k = k + 1; END END")});
    TF_Main& w = activatedWindow();
    w.grid()->setColumnFilter(QStringLiteral("VIN_QTE"), QStringLiteral(">= 1"));
    // 1600 keys exceed one list's 1,500, so the condition holds two IN lists joined by OR.
    const QString where = w.filters().SelectionWhere(true);
    EXPECT_EQ(where.count(QStringLiteral("VIN_IDX IN (")), 2);
    // The engine accepts the split condition, and it still matches all 1600 wines.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vins ") + where).toInt(), 1600);
}

} // namespace
} // namespace cave::shell::test
