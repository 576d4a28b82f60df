// Bottle labels on a label sheet chosen in the options dialog, one per wine
// or one per bottle, each with the wine's key as a Code 39 bar code.
#include "DllCommon.h"
#include "ImprimeEtat.h"
#include "LabelOptions.h"
#include "LabelRows.h"
#include "ReportParams.h"

using namespace cave::reports;

namespace {

QString g_templateFile;

QString reportsFolder()
{
    return reportParams().AppPath + QStringLiteral("Reports/");
}

void printLabels(TDM_Report& dm)
{
    loadLabelRows(dm);
    registerLabelBarCode(dm);
    dm.qlReportbase().SetTemplateFileName(reportsFolder() + g_templateFile);
    dm.qlReportbase().LoadTemplate();
    dm.print();
}

} // namespace

CAVE_PLUGIN_ENTRY bool ImprimeEtat(QWidget* appWindow, const char* block)
{
    g_templateFile.clear();
    ReportPlugin plugin;
    plugin.library = QStringLiteral("rep_labels");
    plugin.section = QStringLiteral("rep_labels");
    plugin.order = DialogOrder::DialogFirst;
    plugin.createDialog = [](QWidget* parent, TDM_Report*) -> std::unique_ptr<TF_Choix_Rapport> {
        return std::make_unique<LabelOptions>(reportsFolder(), parent);
    };
    plugin.takeOptions = [](TF_Choix_Rapport& d) { g_templateFile = static_cast<LabelOptions&>(d).templateFile(); };
    plugin.print = printLabels;
    return runReportPlugin(appWindow, block, plugin);
}
