// The ribbon commands that open another module: the wine record, form
// plug-ins and report libraries, with what the window does with their
// answers; and the tools commands (another cellar file for the session, the
// database name, the update check, the forum page).
#pragma once

#include "MainWindowState.h"

#include <QString>

namespace cave::shell {

class DisplayModes;
class GridFilters;
class MainWindowHost;

class PluginCommands {
  public:
    // Reports of the selection take their condition from `filters`; the
    // settings window changes what `display` shows.
    PluginCommands(MainWindowHost& window, GridFilters& filters, DisplayModes& display);

    // Mode 0 open the focused wine, 1 a new wine, 2 drink the focused wine.
    void OpenWineRecord(int mode);
    void A_ConsommerExecute();
    void A_StockExecute();
    void A_StockOutBarCodeExecute();
    void A_EatWithWineExecute();
    void A_MaturiteExecute();
    void A_OptionsExecute();
    void A_ShowSynthesisExecute();
    void A_Print_Wine_ListExecute();
    void A_Print_CellarBookExecute();
    void printFromThisYear(const char* startColumn);
    void runFormPlugin(const QString& library);
    void runReport(const QString& library, const QString& where = QString(), const QString& freeText = QString());

    void A_OpenCellarExecute();
    void OpenCellarFile(const QString& path);
    void A_ShowBDDNameExecute();
    void A_CheckUpdateExecute();
    void A_GoForumExecute();

  private:
    // A plug-in that may filter the grid while it is open.
    void runFilteringPlugin(const QString& library, bool MainWindowState::*applied);

    MainWindowHost& m_window;
    GridFilters& m_filters;
    DisplayModes& m_display;
};

} // namespace cave::shell
