// Neck labels in the colours of each wine's type, one per wine or one per
// bottle, with the wine's key as a Code 39 bar code.
#include "ColourValue.h"
#include "DllCommon.h"
#include "ImprimeEtat.h"
#include "LabelRows.h"
#include "Language.h"

#include <QDate>

using namespace cave::reports;

namespace {

void registerTypeColours(TDM_Report& dm)
{
    dm.qlReportbase().handlers().add(QStringLiteral("ShapeColorPrint"), [&dm](cave::report::ReportEvent& e) {
        auto& shape = static_cast<cave::report::TqlShape&>(e.sender);
        auto& cave = dm.table(QStringLiteral("Cave"));
        const QVariant brush = cave.value(QStringLiteral("TAL_COULEUR"));
        if (!brush.isNull()) {
            shape.setBrushColour(cave::ui::colourFromValue(brush));
            shape.setPenColour(shape.brushColour());
        }
        const QVariant text = cave.value(QStringLiteral("TAL_TEXTE_COULEUR"));
        auto* type = dm.qlReportbase().find<cave::report::TqlDBText>(QStringLiteral("TxtColor"));
        if (type && !text.isNull())
            type->font().colour = cave::ui::colourFromValue(text);
    });
}

void printNeckTags(TDM_Report& dm)
{
    loadLabelRows(dm);
    dm.SetDrinkIndicators(dm.table(QStringLiteral("Cave")), QDate::currentDate().year());
    registerLabelBarCode(dm);
    registerTypeColours(dm);
    dm.qlReportbase().loadTemplate(QStringLiteral(":/rep_necktags/rep_necktags.rtm"));
    dm.qlReportbase().setTitle(cave::GetLangText(QStringLiteral("ReportTitle"), QStringLiteral("rep_necktags")));
    dm.print();
}

} // namespace

CAVE_PLUGIN_ENTRY bool ImprimeEtat(QWidget* appWindow, const char* block)
{
    ReportPlugin plugin;
    plugin.library = QStringLiteral("rep_necktags");
    plugin.order = DialogOrder::NoDialog;
    plugin.print = printNeckTags;
    return runReportPlugin(appWindow, block, plugin);
}
