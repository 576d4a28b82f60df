// The main window's side of the dish-pairing and friends windows: pairing
// mode, the windows' lifetime and what the main window does when they close.
#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace cave::shell {

class TF_Main;

class SideWindows {
  public:
    explicit SideWindows(TF_Main& window);

    void DBG_Vue_CaveFocusedRecordChanged();
    void ClosePairingWindow();
    void OnPairingClosed();
    void OnFriendsClosed();
    // The pairing window follows the focused wine only in pairing mode.
    void attachFocusedRowHandler();
    void detachFocusedRowHandler();

  private:
    TF_Main& m_window;
    QMetaObject::Connection m_focusedRowHandler;
    QPointer<QWidget> m_pairingWindow;
    QPointer<QWidget> m_friendsWindow;
};

} // namespace cave::shell
