// Neck labels in the colours of each wine's type, one per wine or one per
// bottle, with the wine's key as a Code 39 bar code.
#include "ColourValue.h"
#include "DllCommon.h"
#include "ImprimeEtat.h"
#include "LabelRows.h"
#include "Language.h"

#include <QDate>

#include <memory>

using namespace cave::reports;

namespace {

// The colours of the type of drink; those the data leaves unset are the
// layout's own (taken once the layout is loaded), never the previous label's.
struct TagColours {
    QColor brush;
    QColor pen;
    QColor text;
};

void registerTypeColours(TDM_Report& dm, std::shared_ptr<TagColours> layout)
{
    dm.qlReportbase().handlers().add(QStringLiteral("ShapeColorPrint"), [&dm, layout](cave::report::ReportEvent& e) {
        auto& shape = static_cast<cave::report::TqlShape&>(e.sender);
        auto& cave = dm.table(QStringLiteral("Cave"));
        const QVariant brush = cave.value(QStringLiteral("TAL_COULEUR"));
        shape.setBrushColour(brush.isNull() ? layout->brush : cave::ui::colourFromValue(brush));
        shape.setPenColour(brush.isNull() ? layout->pen : shape.brushColour());
        const QVariant text = cave.value(QStringLiteral("TAL_TEXTE_COULEUR"));
        if (auto* type = dm.qlReportbase().find<cave::report::TqlDBText>(QStringLiteral("TxtColor")))
            type->font().colour = text.isNull() ? layout->text : cave::ui::colourFromValue(text);
    });
}

TagColours layoutColours(cave::report::TqlReport& report)
{
    TagColours colours;
    if (auto* shape = report.find<cave::report::TqlShape>(QStringLiteral("ShapeColor"))) {
        colours.brush = shape->brushColour();
        colours.pen = shape->penColour();
    }
    if (auto* type = report.find<cave::report::TqlDBText>(QStringLiteral("TxtColor")))
        colours.text = type->font().colour;
    return colours;
}

void printNeckTags(TDM_Report& dm)
{
    loadLabelRows(dm);
    dm.SetDrinkIndicators(dm.table(QStringLiteral("Cave")), QDate::currentDate().year());
    registerLabelBarCode(dm);
    auto colours = std::make_shared<TagColours>();
    registerTypeColours(dm, colours);
    dm.qlReportbase().loadTemplate(QStringLiteral(":/rep_necktags/rep_necktags.rtm"));
    dm.qlReportbase().setTitle(cave::GetLangText(QStringLiteral("ReportTitle"), QStringLiteral("rep_necktags")));
    *colours = layoutColours(dm.qlReportbase()); // the handler is named by the layout, so it comes first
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
