// One wine's record sheet: its purchases, exits, pairings, friends' opinions,
// places, stars and label picture.
#include "DllCommon.h"
#include "ImprimeEtat.h"
#include "WineSheet.h"

using namespace cave::reports;

CAVE_PLUGIN_ENTRY bool ImprimeEtat(QWidget* appWindow, const char* block)
{
    ReportPlugin plugin;
    plugin.library = QStringLiteral("rep_winesheet");
    plugin.section = QStringLiteral("rep_winesheet");
    plugin.order = DialogOrder::NoDialog;
    plugin.connect = connectWineSheet;
    plugin.print = [](TDM_Report& dm) { printWineSheet(dm, QStringLiteral(":/rep_winesheet/rep_winesheet.rtm")); };
    return runReportPlugin(appWindow, block, plugin);
}
