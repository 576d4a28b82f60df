// The wine grid of the main window: loading, filters, navigation.
#include "F_Main.h"

#include "ReportCondition.h"

#include "DM_Objet.h"
#include "DataGrid.h"
#include "GridConditions.h"
#include "GridView.h"
#include "MemDataModel.h"
#include "PluginLaunch.h"
#include "Settings.h"
#include "TDM_Main.h"
#include "WineGridColumns.h"

#include <QAction>
#include <QDate>

namespace cave::shell {

void TF_Main::createGrid()
{
    DBGrid = new ui::DataGrid;
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setColumns(wine::columns());
    for (const ui::DetailLevel& level : wine::detailLevels())
        DBGrid->addDetailLevel(level);
    DBGrid->setFooterSummaries(wine::footerSummaries());
    DBGrid->setGroupSummaries(wine::groupSummaries());
    DBGrid->setFilterRowVisible(true);
    DBGrid->setFilterBoxVisible(true);
    DBGrid->setGroupPanelVisible(true);
    DBGrid->view()->setExpandsOnDoubleClick(false); // a double click opens the wine
    m_cellarModel = new memdata::MemDataModel(&m_dataModule->MD_Cave, this);
    m_entriesModel = new memdata::MemDataModel(&m_dataModule->MD_Entrees, this);
    m_exitsModel = new memdata::MemDataModel(&m_dataModule->MD_Sorties, this);
    applyDrinkIndicatorItems();
    connect(DBGrid, &ui::DataGrid::mousePressed, this, &TF_Main::DBG_Vue_CaveMouseDown);
    connect(DBGrid, &ui::DataGrid::doubleClicked, this, [this] { DBG_Vue_CaveDblClick(); });
    connect(DBGrid, &ui::DataGrid::filterChanged, this, [this] {
        if (m_dataModule && m_dataModule->MD_Cave.isActive())
            m_state.gridFilterText = DBGrid->filterText();
    });
    connect(DBGrid, &ui::DataGrid::groupingChanged, this, [this] {
        for (const auto& [action, column] : groupActions())
            action->setChecked(DBGrid->groupIndex(column) >= 0);
    });
}

void TF_Main::bindGrid(bool bind)
{
    const bool entries = bind && m_state.showEntries;
    const bool exits = bind && m_state.showExits;
    DBGrid->setDetailLevelModel(wine::kEntriesLevel, entries ? m_entriesModel : nullptr);
    DBGrid->setDetailLevelModel(wine::kExitsLevel, exits ? m_exitsModel : nullptr);
    DBGrid->setModel(bind ? m_cellarModel : nullptr, wine::kKeyField);
}

Result<int> TF_Main::ReloadGrid(const QString& condition)
{
    m_state.currentWhere = condition;
    LockGrid();
    disconnect(m_focusedRowHandler);
    bindGrid(false);
    if (m_state.activated && DM_Objet)
        static_cast<void>(DM_Objet->DisconnectDatabase());
    const Result<int> loaded = m_dataModule->LoadCellar(m_state.showEntries, m_state.showExits, condition);
    if (loaded)
        bindGrid(true);
    UnlockGrid();
    if (m_state.pairingMode)
        m_focusedRowHandler =
            connect(DBGrid, &ui::DataGrid::focusedRowChanged, this, &TF_Main::DBG_Vue_CaveFocusedRecordChanged);
    return loaded;
}

// The grouping actions and the columns they group by.
QList<std::pair<QAction*, QString>> TF_Main::groupActions() const
{
    return {{m_actions.A_Group_Country, QStringLiteral("PAY_NOM")},
            {m_actions.A_Group_Region, QStringLiteral("REG_NOM")},
            {m_actions.A_Group_Appellation, QStringLiteral("APP_NOM_APPELLATION")},
            {m_actions.A_Group_Annee, QStringLiteral("VIN_MILLESIME")},
            {m_actions.A_Group_Type, QStringLiteral("TAL_TYPE")}};
}

void TF_Main::refreshOrReport()
{
    if (const Result<int> loaded = RefreshGrid(); !loaded)
        reportError(loaded.error());
}

Result<int> TF_Main::RefreshGrid()
{
    const Result<int> loaded = BuildGridFilter();
    ApplyLabelLayout();
    return loaded;
}

Result<int> TF_Main::BuildGridFilter()
{
    FilterActions filters;
    filters.hideZeroStock = m_actions.A_HideStockEmpty->isChecked();
    filters.alert = m_actions.A_Filter_Alert->isChecked();
    filters.preOrdered = m_actions.A_PreOrderList->isChecked();
    filters.toDrink = m_actions.A_Vins_Boire->isChecked();
    return ReloadGrid(gridCondition(filters, QDate::currentDate()));
}

void TF_Main::LockGrid()
{
    if (!gridRefreshLock())
        return;
    if (m_lockDepth++ == 0) {
        m_dataModule->MD_Cave.disableControls();
        DBGrid->beginUpdate();
    }
}

void TF_Main::UnlockGrid()
{
    if (m_lockDepth == 0)
        return;
    if (--m_lockDepth == 0) {
        m_dataModule->MD_Cave.enableControls();
        DBGrid->endUpdate();
    }
}

void TF_Main::ApplyDishFilter(int dishKey)
{
    m_state.dishFilterApplied = true;
    const Result<int> loaded = ReloadGrid(dishCondition(dishKey));
    if (!loaded)
        reportError(loaded.error());
}

void TF_Main::ApplyMaturityFilter(int maturityClass)
{
    const Result<int> loaded = ReloadGrid(maturityCondition(maturityClass));
    m_state.maturityFilterApplied = true;
    if (!loaded)
        reportError(loaded.error());
}

QString TF_Main::SelectionWhere(bool allVisible)
{
    QString where;
    if (allVisible) {
        LockGrid();
        where = keyCondition(DBGrid->filteredKeys());
        UnlockGrid();
    } else if (DBGrid->recordCount() == 1 && DBGrid->grouping().isEmpty()) {
        const QVariantList keys = DBGrid->filteredKeys();
        const QString key = keys.isEmpty() ? QString() : keys.first().toString();
        where = key.isEmpty() ? QString() : QStringLiteral("WHERE VIN_IDX = ") + key;
    } else if (DBGrid->isMultiSelect() && DBGrid->selectedKeys().size() > 1) {
        where = keyCondition(DBGrid->selectedKeys());
    }
    if (!where.isEmpty())
        return where;
    // The grid's own filter reaches a report as the keys of the rows it shows.
    if (!m_state.gridFilterText.isEmpty())
        return keyCondition(DBGrid->filteredKeys());
    return m_state.currentWhere;
}

// --- navigation --------------------------------------------------------------

void TF_Main::A_FirstRecExecute()
{
    if (!DBGrid->isFirst())
        DBGrid->first();
}

void TF_Main::A_PreviousRecExecute()
{
    if (!DBGrid->isFirst())
        DBGrid->prior();
}

void TF_Main::A_NextRecExecute()
{
    if (!DBGrid->isLast())
        DBGrid->next();
}

void TF_Main::A_LastRecExecute()
{
    if (!DBGrid->isLast())
        DBGrid->last();
}

QVariant TF_Main::focusedWineKey() const
{
    return DBGrid->focusedValue(wine::kKeyField);
}

void TF_Main::gotoFocusedRecord()
{
    const QVariant key = focusedWineKey();
    if (!key.isNull())
        plugin::WineRecordGoto(key.toInt());
}

void TF_Main::DBG_Vue_CaveMouseDown(const QPoint& point)
{
    m_state.lastMouseDown = point;
}

void TF_Main::DBG_Vue_CaveDblClick()
{
    if (!DBGrid->isDataRowAt(m_state.lastMouseDown))
        return;
    OpenWineRecord(0);
    if (DBGrid->isFocusedRowExpanded())
        DBGrid->collapseFocusedRow();
}

void TF_Main::A_MultiSelectExecute()
{
    DBGrid->setMultiSelect(m_actions.A_MultiSelect->isChecked());
}

// --- detail levels and filter actions -----------------------------------------

void TF_Main::A_Show_EntriesExecute()
{
    m_state.showEntries = m_actions.A_Show_Entries->isChecked();
    settings::SetGridDisplayEntries(m_state.showEntries);
    refreshOrReport();
}

void TF_Main::A_Show_DrinkWineExecute()
{
    m_state.showExits = m_actions.A_Show_DrinkWine->isChecked();
    settings::SetGridDisplayDrinkedWines(m_state.showExits);
    refreshOrReport();
}

void TF_Main::A_ShowIndicBoireExecute()
{
    m_state.showDrinkIndicator = m_actions.A_ShowIndicBoire->isChecked();
    settings::SetDisplayDrinkWinePictogram(m_state.showDrinkIndicator);
    DBGrid->setColumnVisible(wine::kIndicatorColumn, m_state.showDrinkIndicator);
}

void TF_Main::uncheckOtherFilters(QAction* keep)
{
    for (QAction* a : {m_actions.A_Filter_Alert, m_actions.A_Vins_Boire, m_actions.A_PreOrderList, m_actions.A_ShowAll})
        if (a != keep)
            a->setChecked(false);
}

void TF_Main::A_Filter_AlertExecute()
{
    uncheckOtherFilters(m_actions.A_Filter_Alert);
    refreshOrReport();
}

void TF_Main::A_Vins_BoireExecute()
{
    uncheckOtherFilters(m_actions.A_Vins_Boire);
    refreshOrReport();
}

void TF_Main::A_PreOrderListExecute()
{
    uncheckOtherFilters(m_actions.A_PreOrderList);
    refreshOrReport();
}

void TF_Main::A_HideStockEmptyExecute()
{
    m_state.hideZeroStock = m_actions.A_HideStockEmpty->isChecked();
    settings::SetHide0StockWine(m_state.hideZeroStock);
    refreshOrReport();
}

void TF_Main::A_ShowAllExecute()
{
    m_state.showAll = m_actions.A_ShowAll->isChecked();
    settings::SetShowAllData(m_state.showAll);
    applyShowAll();
    refreshOrReport();
}

// Show all: the grid's own filter and grouping go, and so do the filter actions.
void TF_Main::applyShowAll()
{
    if (!m_actions.A_ShowAll->isChecked())
        return;
    LockGrid();
    const QSignalBlocker blocker(DBGrid);
    DBGrid->clearFilter();
    DBGrid->setGrouping({});
    m_state.gridFilterText.clear();
    for (QAction* a :
         {m_actions.A_Vins_Boire, m_actions.A_Filter_Alert, m_actions.A_PreOrderList, m_actions.A_Group_Country,
          m_actions.A_Group_Region, m_actions.A_Group_Appellation, m_actions.A_Group_Annee, m_actions.A_Group_Type})
        a->setChecked(false);
    UnlockGrid();
}

void TF_Main::A_UseLastSavedGridExecute()
{
    m_state.useSavedGrid = m_actions.A_UseLastSavedGrid->isChecked();
    settings::SetUseSavedGrid(m_state.useSavedGrid);
}

} // namespace cave::shell
