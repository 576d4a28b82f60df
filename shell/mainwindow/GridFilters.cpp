/*
 * Turns the ribbon's filter and group actions into the grid's load condition and grouping, and
 * reloads through the window host. Alert, to-drink, pre-order and show-all are kept exclusive,
 * while hide-zero-stock combines with them. Dish, friend and maturity filters reload with their
 * own condition, and the window's ReloadGrid stores it as the current condition. SelectionWhere
 * turns what the grid shows or has selected into a WHERE clause for reports.
 */
#include "GridFilters.h"

#include "DataGrid.h"
#include "GridConditions.h"
#include "MainActions.h"
#include "MainWindowHost.h"
#include "MainWindowState.h"
#include "Settings.h"
#include "TDM_Main.h"

#include <QAction>
#include <QDate>

namespace cave::shell {

namespace {

QString whereKeys(const QVariantList& keys)
{
    return QStringLiteral("WHERE ") + keyListCondition(keys);
}

} // namespace

GridFilters::GridFilters(MainWindowHost& window) : m_window(window)
{
}

QString GridFilters::condition() const
{
    // Read fresh on each call, with today's date, so check changes take effect on the next reload.
    const MainActions& a = m_window.actions();
    FilterActions filters;
    filters.hideZeroStock = a.A_HideStockEmpty->isChecked();
    filters.alert = a.A_Filter_Alert->isChecked();
    filters.preOrdered = a.A_PreOrderList->isChecked();
    filters.toDrink = a.A_Vins_Boire->isChecked();
    return gridCondition(filters, QDate::currentDate());
}

void GridFilters::uncheckOtherFilters(QAction* keep)
{
    const MainActions& a = m_window.actions();
    // setChecked emits no triggered, so unchecking these does not run their handlers;
    // hide-zero-stock is not in the list.
    for (QAction* action : {a.A_Filter_Alert, a.A_Vins_Boire, a.A_PreOrderList, a.A_ShowAll})
        if (action != keep)
            action->setChecked(false);
}

void GridFilters::A_Filter_AlertExecute()
{
    uncheckOtherFilters(m_window.actions().A_Filter_Alert);
    m_window.refreshOrReport();
}

void GridFilters::A_Vins_BoireExecute()
{
    uncheckOtherFilters(m_window.actions().A_Vins_Boire);
    m_window.refreshOrReport();
}

void GridFilters::A_PreOrderListExecute()
{
    uncheckOtherFilters(m_window.actions().A_PreOrderList);
    m_window.refreshOrReport();
}

void GridFilters::A_HideStockEmptyExecute()
{
    // The state and the saved setting both follow the action, so the choice survives a restart.
    MainWindowState& state = m_window.state();
    state.hideZeroStock = m_window.actions().A_HideStockEmpty->isChecked();
    settings::SetHide0StockWine(state.hideZeroStock);
    m_window.refreshOrReport();
}

void GridFilters::A_ShowAllExecute()
{
    MainWindowState& state = m_window.state();
    state.showAll = m_window.actions().A_ShowAll->isChecked();
    settings::SetShowAllData(state.showAll);
    applyShowAll();
    m_window.refreshOrReport();
}

void GridFilters::applyShowAll()
{
    const MainActions& a = m_window.actions();
    // Runs only when show-all is checked; unchecking it restores nothing.
    if (!a.A_ShowAll->isChecked())
        return;
    ui::DataGrid* grid = m_window.grid();
    m_window.LockGrid();
    // Blocking the grid's signals keeps the filter and grouping handlers from running while the
    // grid is reset.
    const QSignalBlocker blocker(grid);
    grid->clearFilter();
    grid->setGrouping({});
    m_window.state().gridFilterText.clear();
    for (QAction* action : {a.A_Vins_Boire, a.A_Filter_Alert, a.A_PreOrderList})
        action->setChecked(false);
    for (const auto& [action, column] : groupActions())
        action->setChecked(false);
    m_window.UnlockGrid();
}

QList<std::pair<QAction*, QString>> GridFilters::groupActions() const
{
    const MainActions& a = m_window.actions();
    return {{a.A_Group_Country, QStringLiteral("PAY_NOM")},
            {a.A_Group_Region, QStringLiteral("REG_NOM")},
            {a.A_Group_Appellation, QStringLiteral("APP_NOM_APPELLATION")},
            {a.A_Group_Annee, QStringLiteral("VIN_MILLESIME")},
            {a.A_Group_Type, QStringLiteral("TAL_TYPE")}};
}

// A checked action puts its column at group index 0; an unchecked one removes it with -1.
void GridFilters::groupBy(QAction* action)
{
    for (const auto& [groupAction, column] : groupActions())
        if (groupAction == action)
            m_window.grid()->setGroupIndex(column, action->isChecked() ? 0 : -1);
}

void GridFilters::DBG_Vue_CaveDataControllerGroupingChanged()
{
    ui::DataGrid* grid = m_window.grid();
    // The group actions' checks follow the grid's grouping whichever way it was changed.
    for (const auto& [action, column] : groupActions())
        action->setChecked(grid->groupIndex(column) >= 0);
    if (!m_window.state().adjustGroupOrder)
        return;
    const QString country = QStringLiteral("PAY_NOM");
    const QString region = QStringLiteral("REG_NOM");
    const QString appellation = QStringLiteral("APP_NOM_APPELLATION");
    m_window.LockGrid();
    {
        // The swaps use groupIndex as a position in grouping(), and setGrouping would otherwise
        // re-enter this handler. Example: [APP, REG, PAY] becomes [APP, PAY, REG], then [PAY, APP,
        // REG], then [PAY, REG, APP].
        const QSignalBlocker detached(grid);
        swapWhenBefore(region, country);
        swapWhenBefore(appellation, country);
        swapWhenBefore(appellation, region);
    }
    m_window.UnlockGrid();
}

// The two columns are swapped only when both are grouped and first comes before second.
void GridFilters::swapWhenBefore(const QString& first, const QString& second)
{
    ui::DataGrid* grid = m_window.grid();
    const int p = grid->groupIndex(first);
    const int q = grid->groupIndex(second);
    if (p < 0 || q < 0 || p >= q)
        return;
    QStringList grouping = grid->grouping();
    grouping.swapItemsAt(p, q);
    grid->setGrouping(grouping);
}

void GridFilters::DBG_Vue_CaveDataControllerFilterChanged()
{
    // The filter text is kept only while MD_Cave is active.
    if (m_window.dataModule() && m_window.dataModule()->MD_Cave.isActive())
        m_window.state().gridFilterText = m_window.grid()->filterText();
}

void GridFilters::ApplyDishFilter(int dishKey)
{
    // The flag is set before the reload; the maturity filter sets its own after.
    m_window.state().dishFilterApplied = true;
    if (const Result<int> loaded = m_window.ReloadGrid(dishCondition(dishKey)); !loaded)
        m_window.reportError(loaded.error());
}

void GridFilters::ApplyFriendFilter(int friendKey)
{
    if (const Result<int> loaded = m_window.ReloadGrid(friendCondition(friendKey)); !loaded)
        m_window.reportError(loaded.error());
}

void GridFilters::ClearGridFilter()
{
    // Besides clearing the grid's filter, this reloads with the ribbon's condition, replacing any
    // dish, friend or maturity condition.
    m_window.grid()->clearFilter();
    m_window.refreshOrReport();
}

void GridFilters::ApplyMaturityFilter(int maturityClass)
{
    const Result<int> loaded = m_window.ReloadGrid(maturityCondition(maturityClass));
    m_window.state().maturityFilterApplied = true;
    if (!loaded)
        m_window.reportError(loaded.error());
}

// When all visible rows are wanted: an unfiltered grid returns the current condition, and a
// filtered one returns the keys it lets through. Otherwise a lone ungrouped row gives "WHERE
// VIN_IDX = key", and more than one selected row in multi-select gives their keys. Anything else
// falls back to the filtered keys or the current condition.
QString GridFilters::SelectionWhere(bool allVisible)
{
    ui::DataGrid* grid = m_window.grid();
    QString where;
    if (allVisible) {
        // All the grid's rows are those of its own condition; only rows its
        // filter lets through are sent as keys.
        if (!grid->isFiltered())
            return m_window.state().currentWhere;
        m_window.LockGrid();
        where = whereKeys(grid->filteredKeys());
        m_window.UnlockGrid();
    } else if (grid->recordCount() == 1 && grid->grouping().isEmpty()) {
        const QVariantList keys = grid->filteredKeys();
        bool ok = false;
        // An empty list or a non-numeric key leaves ok false and the clause empty, so the
        // fallbacks below decide.
        const qlonglong key = keys.isEmpty() ? 0 : keys.first().toLongLong(&ok);
        where = ok ? QStringLiteral("WHERE VIN_IDX = ") + QString::number(key) : QString();
    } else if (grid->isMultiSelect() && grid->selectedKeys().size() > 1) {
        where = whereKeys(grid->selectedKeys());
    }
    if (!where.isEmpty())
        return where;
    // The grid's own filter reaches the report as the keys of the rows it lets through.
    if (grid->isFiltered())
        return whereKeys(grid->filteredKeys());
    return m_window.state().currentWhere;
}

} // namespace cave::shell
