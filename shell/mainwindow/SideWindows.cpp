/*
 * Keeps the main window's end of the pairing and friends windows: whether they exist, how they are
 * switched on and off, and what the grid does then. Each window is created on first use with
 * callbacks that filter the grid through GridFilters. Both ribbon toggles close an open window
 * through the same path as the window's own close. Closing clears the pointer, closes the window
 * for its owner and queues its deletion, then unchecks the action, syncs the ribbon and reloads
 * the grid.
 */
#include "SideWindows.h"

#include "DataGrid.h"
#include "GridFilters.h"
#include "MainActions.h"
#include "MainWindowHost.h"
#include "MainWindowState.h"
#include "TF_Accords.h"
#include "TF_Amis.h"
#include "WineGridColumns.h"

#include <QAction>

namespace cave::shell {

SideWindows::SideWindows(MainWindowHost& window, GridFilters& filters) : m_window(window), m_filters(filters)
{
}

SideWindows::~SideWindows()
{
    // Only windows still held are deleted here; closed ones were already queued for deletion.
    delete m_pairingWindow.data();
    delete m_friendsWindow.data();
}

TF_Accords* SideWindows::pairingWindow() const
{
    return m_pairingWindow;
}

TF_Amis* SideWindows::friendsWindow() const
{
    return m_friendsWindow;
}

void SideWindows::A_DrinkWithExecute()
{
    MainWindowState& state = m_window.state();
    // Switched off from the ribbon, as by its own close: no grid left filtered by a dish out of sight.
    if (state.pairingMode) {
        OnPairingClosed();
        return;
    }
    // With an empty grid, pairing mode stays off and the action is unchecked again below.
    if (m_window.grid()->recordCount() > 0) {
        state.pairingMode = true;
        ShowPairingWindow();
    }
    m_window.actions().A_DrinkWith->setChecked(state.pairingMode);
    m_window.SyncActionStates();
}

void SideWindows::DBG_Vue_CaveFocusedRecordChanged()
{
    ShowPairingWindow();
}

void SideWindows::ShowPairingWindow()
{
    const QVariant appellation = m_window.grid()->focusedValue(QStringLiteral("VIN_CODE_APPELLATION"));
    if (appellation.isNull())
        return;
    // An empty appellation code is sent as "0".
    const QString code = appellation.toString().isEmpty() ? QStringLiteral("0") : appellation.toString();
    if (!m_pairingWindow) {
        GridFilters& filters = m_filters;
        // The callbacks hold a reference to the GridFilters, which must outlive the pairing
        // window.
        m_pairingWindow = new TF_Accords(m_window.widget(), {[&filters](int dish) { filters.ApplyDishFilter(dish); },
                                                             [&filters] { filters.ClearGridFilter(); }});
        m_pairingWindow->setAppellationCode(code);
    }
    m_pairingWindow->show();
    m_pairingWindow->raise();
    m_pairingWindow->setAppellationCode(code);
    m_window.grid()->setFocus();
}

void SideWindows::attachFocusedRowHandler()
{
    // Detaching first keeps at most one connection when this is called repeatedly; the window
    // widget as context ends the connection with the window.
    detachFocusedRowHandler();
    if (m_window.state().pairingMode)
        m_focusedRowHandler = QObject::connect(m_window.grid(), &ui::DataGrid::focusedRowChanged, m_window.widget(),
                                               [this] { DBG_Vue_CaveFocusedRecordChanged(); });
}

void SideWindows::detachFocusedRowHandler()
{
    QObject::disconnect(m_focusedRowHandler);
}

void SideWindows::ClosePairingWindow()
{
    m_window.state().pairingMode = false;
    if (TF_Accords* pairing = m_pairingWindow) {
        m_pairingWindow = nullptr;
        pairing->closeForOwner();
        pairing->deleteLater();
    }
}

void SideWindows::OnPairingClosed()
{
    ClosePairingWindow();
    m_window.actions().A_DrinkWith->setChecked(false);
    m_window.state().pairingMode = false;
    m_window.SyncActionStates();
    m_window.refreshOrReport();
}

void SideWindows::A_FindWineDrinkWithFiendExecute()
{
    // Switched off from the ribbon, as by its own close: no grid left filtered by a friend out of sight.
    if (m_friendsWindow) {
        OnFriendsClosed();
        return;
    }
    // The tasting level stays visible while the friends window is open; OnFriendsClosed hides it
    // again.
    m_window.grid()->setDetailLevelVisible(wine::kTastingLevel, true);
    GridFilters& filters = m_filters;
    m_friendsWindow =
        new TF_Amis(m_window.widget(), [&filters](int friendKey) { filters.ApplyFriendFilter(friendKey); });
    m_window.actions().A_FindWineDrinkWithFiend->setChecked(true);
    m_friendsWindow->show();
}

void SideWindows::closeFriendsWindow()
{
    if (TF_Amis* friends = m_friendsWindow) {
        m_friendsWindow = nullptr;
        friends->closeForOwner();
        friends->deleteLater();
    }
}

void SideWindows::OnFriendsClosed()
{
    closeFriendsWindow();
    m_window.grid()->setDetailLevelVisible(wine::kTastingLevel, false);
    m_window.actions().A_FindWineDrinkWithFiend->setChecked(false);
    m_window.SyncActionStates();
    m_window.refreshOrReport();
}

} // namespace cave::shell
