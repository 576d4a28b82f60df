// The consumption log: the bottles taken out over a date range.
#include "DllCommon.h"
#include "ImprimeEtat.h"
#include "LogReport.h"
#include "ReportPaper.h"

using namespace cave::reports;

namespace {

// Filled by takeOptions from the dialog and read by printExits; it is reset at each entry call so
// an earlier call's choices never carry over.
LogOptions g_options;

void printExits(TDM_Report& dm)
{
    const LogSource source{QStringLiteral("V_LISTE_SORTIES"), QStringLiteral("SOR_DATE")};
    dm.loadQuery(QStringLiteral("Cave"), logSql(source, g_options));
    dm.DisconnectReportDatabase();
    registerCuveeLine(dm);
    auto& report = dm.qlReportbase();
    report.loadTemplate(QStringLiteral(":/rep_exits/rep_exits.rtm"));
    applyLocalePaper(report);
    report.setPasses(2);
    dm.print();
}

} // namespace

CAVE_PLUGIN_ENTRY bool ImprimeEtat(QWidget* appWindow, const char* block)
{
    g_options = {};
    ReportPlugin plugin;
    plugin.library = QStringLiteral("rep_exits");
    plugin.section = QStringLiteral("rep_sorties");
    plugin.order = DialogOrder::DialogFirst;
    plugin.createDialog = [](QWidget* parent, TDM_Report*) {
        return std::make_unique<LogOptionsDialog>(true, nullptr, parent);
    };
    // The cast holds because createDialog always builds a LogOptionsDialog.
    plugin.takeOptions = [](TF_Choix_Rapport& d) { g_options = static_cast<LogOptionsDialog&>(d).options(); };
    plugin.print = printExits;
    return runReportPlugin(appWindow, block, plugin);
}
