// One wine's record sheet with its label picture first and the tasting
// notes of its exits.
#include "DllCommon.h"
#include "ImprimeEtat.h"
#include "WineSheet.h"

using namespace cave::reports;

CAVE_PLUGIN_ENTRY bool ImprimeEtat(QWidget* appWindow, const char* block)
{
    ReportPlugin plugin;
    plugin.library = QStringLiteral("rep_winesheet2");
    plugin.section = QStringLiteral("rep_winesheet2");
    plugin.order = DialogOrder::NoDialog;
    plugin.connect = connectWineSheet;
    plugin.print = [](TDM_Report& dm) { printWineSheet(dm, QStringLiteral(":/rep_winesheet2/rep_winesheet2.rtm")); };
    return runReportPlugin(appWindow, block, plugin);
}
