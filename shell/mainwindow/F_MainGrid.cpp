// The wine grid of the main window: loading, filters, navigation.
#include "F_Main.h"

#include "DM_Objet.h"
#include "DataGrid.h"
#include "DisplayModes.h"
#include "GridFilters.h"
#include "GridView.h"
#include "Language.h"
#include "LongWork.h"
#include "MemDataModel.h"
#include "MessageBox.h"
#include "PluginCommands.h"
#include "PluginLaunch.h"
#include "QuietTables.h"
#include "Settings.h"
#include "SideWindows.h"
#include "TDM_Main.h"
#include "WineGridColumns.h"

#include <QAction>
#include <QDate>
#include <QScopeGuard>

namespace cave::shell {

namespace {

// Rows from which the grid's reload shows its wait window at once.
constexpr int kLargeGrid = 20000;

} // namespace

// Sets up the grid's columns, detail levels, summaries and filter and group panels. It then
// creates one model for each of the three cellar tables, all parented to this window. The models
// are not attached here; bindGrid attaches and detaches them around each load.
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
}

void TF_Main::connectActions()
{
    m_actions.connectHandlers(*this);
    connect(DBGrid, &ui::DataGrid::mousePressed, this, &TF_Main::DBG_Vue_CaveMouseDown);
    connect(DBGrid, &ui::DataGrid::doubleClicked, this, [this] { DBG_Vue_CaveDblClick(); });
    connect(DBGrid, &ui::DataGrid::recordActivated, this, &TF_Main::openFocusedWine);
    connect(DBGrid, &ui::DataGrid::filterChanged, this,
            [this] { m_filters->DBG_Vue_CaveDataControllerFilterChanged(); });
    connect(DBGrid, &ui::DataGrid::groupingChanged, this,
            [this] { m_filters->DBG_Vue_CaveDataControllerGroupingChanged(); });
}

// With bind false, both detail levels and the master model are detached. With bind true, a detail
// level gets its model only when its show flag is set. For example, showEntries true and showExits
// false binds the entries level and leaves the exits level at nullptr. The detail levels are set
// before the master model.
void TF_Main::bindGrid(bool bind)
{
    const bool entries = bind && m_state.showEntries;
    const bool exits = bind && m_state.showExits;
    DBGrid->setDetailLevelModel(wine::kEntriesLevel, entries ? m_entriesModel : nullptr);
    DBGrid->setDetailLevelModel(wine::kExitsLevel, exits ? m_exitsModel : nullptr);
    DBGrid->setModel(bind ? m_cellarModel : nullptr, wine::kKeyField);
}

// The condition is stored before anything else, so a call that arrives during a running load only
// sets m_reloadAgain and returns 0. The running call then loads again with the latest stored
// condition. Example: while A loads, calls with B and then C arrive; one extra load runs, with C.
// The loop stops at the first failure.
Result<int> TF_Main::ReloadGrid(const QString& condition)
{
    m_state.currentWhere = condition;
    if (m_reloading) {
        m_reloadAgain = true; // the tables are being filled: not even counted now
        return Result<int>::success(0);
    }
    m_reloading = true;
    // The guard clears both flags on every exit, including an exception from loadGrid; otherwise
    // every later call would be taken for a nested one.
    const auto done = qScopeGuard([this] { m_reloading = m_reloadAgain = false; });
    Result<int> loaded = loadGrid(condition);
    while (loaded && m_reloadAgain) {
        m_reloadAgain = false;
        loaded = loadGrid(m_state.currentWhere);
    }
    return loaded;
}

Result<int> TF_Main::loadGrid(const QString& condition)
{
    // A large cellar takes seconds to read, and its grid a moment to let go
    // of its rows and take the new ones: the windows keep painting while it
    // is read, and the wait window shows until the grid holds the rows, at
    // once when the grid is large (the grid's own work leaves no time to
    // show it later).
    ui::LongWork work(GetLangText(QStringLiteral("PleaseWait"), QStringLiteral("F_Wait")), this);
    if (m_dataModule->MD_Cave.recordCount() >= kLargeGrid)
        work.showNow();
    // The key is read before the grid is unbound, so the same wine can be located once the new
    // rows are in.
    const QVariant focused = focusedWineKey();
    // The order is lock, then detach the side windows' row handler, then unbind, then disconnect.
    // This keeps the grid and side windows from reacting to the tables while they are refilled.
    // The matching UnlockGrid comes only after rebinding.
    LockGrid();
    m_sideWindows->detachFocusedRowHandler();
    bindGrid(false);
    if (m_state.activated && DM_Objet)
        static_cast<void>(DM_Objet->DisconnectDatabase());
    maindata::TDM_Main& data = *m_dataModule;
    // The runner makes LoadCellar's read run through work.runBeside while the three tables stay
    // quiet. The runner captures work and data by reference, so it is cleared right after the
    // load, before work goes out of scope.
    data.setReadRunner([&](const std::function<void()>& read) {
        const memdata::QuietTables quiet({&data.MD_Cave, &data.MD_Entrees, &data.MD_Sorties});
        work.runBeside([&read](const std::atomic<bool>&) { read(); });
    });
    const Result<int> loaded = data.LoadCellar(m_state.showEntries, m_state.showExits, condition);
    data.setReadRunner({});
    // On failure the grid stays unbound, and so empty, but it is still unlocked and the row
    // handler is reattached.
    if (loaded)
        bindGrid(true);
    UnlockGrid();
    // The focused wine stays focused while it is shown; otherwise the first row.
    if (loaded && (focused.isNull() || !DBGrid->locate(focused)))
        DBGrid->first();
    m_sideWindows->attachFocusedRowHandler();
    return loaded;
}

void TF_Main::refreshOrReport()
{
    // Any error from the reload is shown in a message box; the row count is dropped.
    if (const Result<int> loaded = RefreshGrid(); !loaded)
        reportError(loaded.error());
}

// The label layout is applied whether or not the reload succeeded.
Result<int> TF_Main::RefreshGrid()
{
    const Result<int> loaded = BuildGridFilter();
    m_display->ApplyLabelLayout();
    return loaded;
}

Result<int> TF_Main::BuildGridFilter()
{
    // The condition is rebuilt from the ribbon's current check states on each call.
    return ReloadGrid(m_filters->condition());
}

// Locks nest by counting. Only the outermost lock disables MD_Cave's controls and begins the grid
// update; for example, Lock, Lock, Unlock leaves it locked. When gridRefreshLock() is false,
// nothing is counted, and the matching UnlockGrid returns at zero.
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
    // An unlock without a counted lock is ignored, so the depth never goes below zero.
    if (m_lockDepth == 0)
        return;
    if (--m_lockDepth == 0) {
        m_dataModule->MD_Cave.enableControls();
        DBGrid->endUpdate();
    }
}

// --- navigation --------------------------------------------------------------

void TF_Main::A_FirstRecExecute()
{
    // Each move is skipped when the grid is already at that end.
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

void TF_Main::gotoFocusedRecord()
{
    const QVariant key = focusedWineKey();
    // A null key (no focused wine) sends nothing; otherwise the key is passed on as an int.
    if (!key.isNull())
        plugin::WineRecordGoto(key.toInt());
}

void TF_Main::DBG_Vue_CaveMouseDown(const QPoint& point)
{
    // The press point is kept so the double click, which carries no position, can tell where it
    // happened.
    m_state.lastMouseDown = point;
}

void TF_Main::DBG_Vue_CaveDblClick()
{
    // The wine opens only when the stored press point lies on a data row.
    if (DBGrid->isDataRowAt(m_state.lastMouseDown))
        openFocusedWine();
}

void TF_Main::openFocusedWine()
{
    // After the record opens, an expanded focused row is collapsed.
    m_commands->OpenWineRecord(0);
    if (DBGrid->isFocusedRowExpanded())
        DBGrid->collapseFocusedRow();
}

void TF_Main::A_MultiSelectExecute()
{
    DBGrid->setMultiSelect(m_actions.A_MultiSelect->isChecked());
}

void TF_Main::SyncActionStates()
{
    // QAction::setChecked emits toggled, not triggered, so the handlers connected to triggered do
    // not run here.
    m_actions.A_DrinkWith->setChecked(m_state.pairingMode);
    m_actions.A_ShowAll->setChecked(m_state.showAll);
    m_actions.A_HideStockEmpty->setChecked(m_state.hideZeroStock);
    m_actions.A_UseLastSavedGrid->setChecked(m_state.useSavedGrid);
    m_display->syncActionStates();
    m_sideWindows->attachFocusedRowHandler();
    DBGrid->refresh();
}

void TF_Main::reportError(const QString& text)
{
    ui::plainMessageBox(text, QStringLiteral("Error"), ui::mb::IconError | ui::mb::TopMost, this);
}

} // namespace cave::shell
