// The main window's side of the dish-pairing and friends windows: pairing
// mode, the windows' lifetime and what the main window does when they close.
#pragma once

#include <QMetaObject>
#include <QPointer>

namespace cave::shell {

class TF_Accords;
class GridFilters;
class MainWindowHost;
class TF_Amis;

class SideWindows {
  public:
    // A dish or a friend chosen in a side window filters the grid through `filters`.
    SideWindows(MainWindowHost& window, GridFilters& filters);
    ~SideWindows();

    void A_DrinkWithExecute();
    void A_FindWineDrinkWithFiendExecute();
    void DBG_Vue_CaveFocusedRecordChanged();
    void ShowPairingWindow();
    void ClosePairingWindow();
    void OnPairingClosed();
    void OnFriendsClosed();
    // The pairing window follows the focused wine only in pairing mode.
    void attachFocusedRowHandler();
    void detachFocusedRowHandler();

    TF_Accords* pairingWindow() const;
    TF_Amis* friendsWindow() const;

  private:
    void closeFriendsWindow();

    MainWindowHost& m_window;
    GridFilters& m_filters;
    QMetaObject::Connection m_focusedRowHandler;
    // Cleared as soon as a window is handed for deletion, so that no path frees it twice.
    QPointer<TF_Accords> m_pairingWindow;
    QPointer<TF_Amis> m_friendsWindow;
};

} // namespace cave::shell
