// The inventory sheet: every wine with its stock and an empty column to
// write the counted bottles in.
#include "DllCommon.h"
#include "ImprimeEtat.h"
#include "Language.h"
#include "OptionControls.h"
#include "ReportPaper.h"

using namespace cave::reports;
using cave::GetLangText;

namespace {

// Shared by takeOptions and inventorySql; it is reset to true at each call, matching the checkbox
// ticked by default.
bool g_hideEmpty = true;

// For example, with g_hideEmpty set this gives "SELECT * FROM V_CAVE", then "WHERE VIN_QTE > 0",
// then the ORDER BY on separate lines; when it is cleared there is no WHERE line.
QString inventorySql()
{
    QString sql = QStringLiteral("SELECT * FROM V_CAVE\n");
    if (g_hideEmpty)
        sql += QStringLiteral("WHERE VIN_QTE > 0\n");
    return sql + QStringLiteral("ORDER BY VIN_CODE_PAYS, VIN_CODE_REGION, VIN_CODE_APPELLATION");
}

void printInventory(TDM_Report& dm)
{
    dm.loadQuery(QStringLiteral("Cave"), inventorySql());
    dm.DisconnectReportDatabase();
    auto& report = dm.qlReportbase();
    report.loadTemplate(QStringLiteral(":/rep_inventory/rep_inventory.rtm"));
    applyLocalePaper(report);
    // The memo's template text is replaced by the translated "Comment" text of the rep_inventory
    // section; a template without a memo named Comment prints unchanged.
    if (auto* comment = report.find<cave::report::TqlMemo>(QStringLiteral("Comment"))) {
        comment->Lines().clear();
        comment->Lines() << GetLangText(QStringLiteral("Comment"), QStringLiteral("rep_inventory"));
    }
    dm.print();
}

} // namespace

CAVE_PLUGIN_ENTRY bool ImprimeEtat(QWidget* appWindow, const char* block)
{
    g_hideEmpty = true;
    ReportPlugin plugin;
    plugin.library = QStringLiteral("rep_inventory");
    plugin.section = QStringLiteral("rep_inventory");
    plugin.order = DialogOrder::DialogFirst;
    plugin.createDialog = [](QWidget* parent, TDM_Report*) {
        auto dialog = std::make_unique<TF_Choix_Rapport>(parent);
        // The box is added ticked, under the name that takeOptions reads back.
        addOptionCheck(*dialog, QStringLiteral("CB_HideWineStockNull"), QStringLiteral("CB_HideWineStockNull"), true);
        return dialog;
    };
    plugin.takeOptions = [](TF_Choix_Rapport& d) {
        g_hideEmpty = optionChecked(d, QStringLiteral("CB_HideWineStockNull"));
    };
    plugin.print = printInventory;
    return runReportPlugin(appWindow, block, plugin);
}
