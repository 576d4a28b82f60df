// The maintenance commands of the ribbon: integrity check, stock
// recalculation, automatic stars, sample removal and the data-folder warning.
#pragma once

#include <QVariant>

#include <functional>

namespace cave::shell {

class MainWindowHost;

class MaintenanceCommands {
  public:
    explicit MaintenanceCommands(MainWindowHost& window);

    void A_CheckDBExecute();
    void A_Recalc_StockExecute();
    void RecalcAllStocks(bool confirm);
    void A_Auto_StarsAllExecute();
    void AutoStarsAll();
    void A_DeleteSamplesExecute();
    void DeleteSampleData();
    void A_SetDatabasePathExecute();
    // First activation: sample removal while samples are left, the
    // data-folder and update commands for an administrator.
    void enableCommands();

  private:
    // Locks the grid and shows the wait window with a bar of `count` steps
    // while `work` runs; answers the key that was focused.
    QVariant runBulk(int count, const std::function<void(const std::function<void()>&)>& work);
    void restoreGridPosition(const QVariant& key);

    MainWindowHost& m_window;
};

} // namespace cave::shell
