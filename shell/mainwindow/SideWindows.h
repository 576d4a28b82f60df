// The main window's side of the dish-pairing and friends windows: pairing
// mode, the windows' lifetime and what the main window does when they close.
#pragma once

#include <QMetaObject>
#include <QPointer>

namespace cave::shell {

class TF_Accords;
class TF_Amis;
class TF_Main;

class SideWindows {
  public:
    explicit SideWindows(TF_Main& window);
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

    TF_Main& m_window;
    QMetaObject::Connection m_focusedRowHandler;
    // Cleared as soon as a window is handed for deletion, so that no path frees it twice.
    QPointer<TF_Accords> m_pairingWindow;
    QPointer<TF_Amis> m_friendsWindow;
};

} // namespace cave::shell
