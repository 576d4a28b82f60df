// The main window's side of the pairing and friends windows: what it does
// when they close. The windows themselves come with their own module.
#include "F_Main.h"

#include "DataGrid.h"
#include "WineGridColumns.h"

#include <QAction>

namespace cave::shell {

void TF_Main::DBG_Vue_CaveFocusedRecordChanged()
{
    // The pairing window follows the focused wine once it exists.
}

void TF_Main::ClosePairingWindow()
{
    m_state.pairingMode = false;
    if (m_pairingWindow) {
        m_pairingWindow->close();
        m_pairingWindow->deleteLater();
    }
}

void TF_Main::OnPairingClosed()
{
    ClosePairingWindow();
    m_actions.A_DrinkWith->setChecked(false);
    m_state.pairingMode = false;
    SyncActionStates();
    refreshOrReport();
}

void TF_Main::OnFriendsClosed()
{
    if (m_friendsWindow)
        m_friendsWindow->deleteLater();
    DBGrid->setDetailLevelVisible(wine::kTastingLevel, false);
    m_actions.A_FindWineDrinkWithFiend->setChecked(false);
    SyncActionStates();
    refreshOrReport();
}

} // namespace cave::shell
