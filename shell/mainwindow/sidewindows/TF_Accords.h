// The dish-pairing side window: the dishes paired with the focused wine's
// appellation; the grid of the main window can be filtered to the wines in
// stock that suit one of them.
#pragma once

#include "MemData.h"
#include "SideWindow.h"

#include <functional>

class QPushButton;

namespace cave::ui {
class DataGrid;
}

namespace cave::shell {

class TF_Accords : public SideWindow {
    Q_OBJECT
  public:
    struct Commands {
        std::function<void(int dishKey)> findWines; // ApplyDishFilter
        std::function<void()> clearFilter;          // ClearGridFilter
    };

    TF_Accords(QWidget* owner, Commands commands);
    ~TF_Accords() override;

    // The list follows the code once the window is shown.
    void setAppellationCode(const QString& code);
    QString appellationCode() const { return m_appellationCode; }
    ui::DataGrid* grid() const { return DBGrid; }

    void BtnFindWineForSelectedClick();
    void BtnRAZFilterAccordClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeTables() override;
    void localise() override;

  private:
    void LoadPairings();

    Commands m_commands;
    QString m_appellationCode;
    QString m_loadedCode;
    bool m_loaded = false;
    memdata::MemData MD_Accords;
    ui::DataGrid* DBGrid;
    QPushButton* BtnFindWineForSelected;
    QPushButton* BtnRAZFilterAccord;
    QPushButton* m_close;
};

} // namespace cave::shell
