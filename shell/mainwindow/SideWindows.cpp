#include "SideWindows.h"

#include "DataGrid.h"
#include "F_Main.h"
#include "WineGridColumns.h"

#include <QAction>

namespace cave::shell {

SideWindows::SideWindows(TF_Main& window) : m_window(window)
{
    // The side windows are not part of the program yet.
    window.actions().A_DrinkWith->setEnabled(false);
    window.actions().A_FindWineDrinkWithFiend->setEnabled(false);
}

void SideWindows::DBG_Vue_CaveFocusedRecordChanged()
{
    // The pairing window follows the focused wine once it exists.
}

void SideWindows::attachFocusedRowHandler()
{
    detachFocusedRowHandler();
    if (m_window.state().pairingMode)
        m_focusedRowHandler = QObject::connect(m_window.grid(), &ui::DataGrid::focusedRowChanged, &m_window,
                                               [this] { DBG_Vue_CaveFocusedRecordChanged(); });
}

void SideWindows::detachFocusedRowHandler()
{
    QObject::disconnect(m_focusedRowHandler);
}

void SideWindows::ClosePairingWindow()
{
    m_window.state().pairingMode = false;
    if (m_pairingWindow) {
        m_pairingWindow->close();
        m_pairingWindow->deleteLater();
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

void SideWindows::OnFriendsClosed()
{
    if (m_friendsWindow)
        m_friendsWindow->deleteLater();
    m_window.grid()->setDetailLevelVisible(wine::kTastingLevel, false);
    m_window.actions().A_FindWineDrinkWithFiend->setChecked(false);
    m_window.SyncActionStates();
    m_window.refreshOrReport();
}

} // namespace cave::shell
