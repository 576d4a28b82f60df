// The friends side window: the friends by name; the focused one filters
// the main window's grid to the wines shared with them.
#pragma once

#include "MemData.h"
#include "SideWindow.h"

#include <functional>

class QGroupBox;
class QPushButton;

namespace cave::ui {
class DataGrid;
}

namespace cave::shell {

class TF_Amis : public SideWindow {
    Q_OBJECT
  public:
    // `filterByFriend`: reloads the main grid with the friend condition.
    TF_Amis(QWidget* owner, std::function<void(int friendKey)> filterByFriend);
    ~TF_Amis() override;

    ui::DataGrid* grid() const { return DBGrid; }
    void FilterByFriend(int friendKey);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeTables() override;
    void localise() override;

  private:
    void FormActivate();
    void DBGridDBTableView1FocusedRecordChanged();

    std::function<void(int)> m_filterByFriend;
    bool m_activated = false;
    memdata::MemData MD_Amis;
    QGroupBox* m_group;
    ui::DataGrid* DBGrid;
    QPushButton* BtnClose;
};

} // namespace cave::shell
