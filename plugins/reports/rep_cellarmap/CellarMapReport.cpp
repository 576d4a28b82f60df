// The cellar plan: the wines of the chosen places, rack by rack and
// position by position.
#include "CellarMapOptions.h"
#include "DllCommon.h"
#include "ImprimeEtat.h"
#include "Language.h"
#include "ReportPaper.h"

using namespace cave::reports;

namespace {

// Filled by takeOptions from the dialog and read by printCellarMap.
struct MapOptions {
    QString places;
    QString order;
    bool hideEmpty = true;
};

// Reset to empty at each entry call, so a call without an accepted dialog has no places and prints
// nothing.
MapOptions g_options;

// With places "COL_CODE_EMPLACEMENT = 1 OR COL_CODE_EMPLACEMENT = 2", hideEmpty set and the
// X-first order, the result ends "WHERE (… OR …)\nAND VIN_QTE > 0\nORDER BY COL_CODE_EMPLACEMENT,
// COL_POSITION, sv_repaire_x, sv_repaire_y". The brackets keep the OR chain from binding with the
// stock test.
QString cellarMapSql(const MapOptions& o)
{
    QString sql = QStringLiteral("SELECT * FROM V_PLAN_CAVE\nWHERE (") + o.places + QStringLiteral(")\n");
    if (o.hideEmpty)
        sql += QStringLiteral("AND VIN_QTE > 0\n");
    return sql + QStringLiteral("ORDER BY COL_CODE_EMPLACEMENT, COL_POSITION, ") + o.order;
}

void printCellarMap(TDM_Report& dm)
{
    // No place condition means no options were taken, and then nothing is printed.
    if (g_options.places.isEmpty())
        return;
    dm.loadQuery(QStringLiteral("Cave"), cellarMapSql(g_options));
    dm.DisconnectReportDatabase();
    auto& report = dm.qlReportbase();
    report.handlers().add(QStringLiteral("PlanTitleGetText"), [](cave::report::ReportEvent& e) {
        *e.text = cave::GetLangText(QStringLiteral("FormTitle"), QStringLiteral("ReportOptions"));
    });
    report.loadTemplate(QStringLiteral(":/rep_cellarmap/rep_cellarmap.rtm"));
    applyLocalePaper(report);
    report.setTitle(cave::GetLangText(QStringLiteral("FormTitle"), QStringLiteral("ReportOptions")));
    dm.print();
}

} // namespace

CAVE_PLUGIN_ENTRY bool ImprimeEtat(QWidget* appWindow, const char* block)
{
    g_options = {};
    ReportPlugin plugin;
    plugin.library = QStringLiteral("rep_cellarmap");
    plugin.section = QStringLiteral("rep_inventory");
    // DataFirst is required because createDialog dereferences dm to read the places.
    plugin.order = DialogOrder::DataFirst;
    plugin.createDialog = [](QWidget* parent, TDM_Report* dm) {
        return std::make_unique<CellarMapOptions>(*dm, parent);
    };
    plugin.takeOptions = [](TF_Choix_Rapport& d) {
        const auto& options = static_cast<CellarMapOptions&>(d);
        g_options = {options.placeCondition(), options.positionOrder(), options.hideEmptyWines()};
    };
    plugin.print = printCellarMap;
    return runReportPlugin(appWindow, block, plugin);
}
