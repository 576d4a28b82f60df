// Outside plug-in "stock": the cellar places of a wine. Answers the number
// of slots the wine holds when the window closes (0 without a wine).
#include "CellarSlots.h"
#include "DllCommon.h"
#include "OutsideData.h"
#include "StockDialog.h"

using namespace cave;

CAVE_PLUGIN_ENTRY int32_t OpenFormDLL(QWidget* appWindow, QWidget* ownerWindow, char* block)
{
    return plugin::runFormPlugin(
        appWindow, ownerWindow, block, [](const plugin::FormPluginCall& call) -> std::optional<QString> {
            const int wineKey = call.params.intValue(QStringLiteral("_CLE"), 0);
            outside::StockDialog dialog(call.ownerWindow, wineKey, call.params.value(QStringLiteral("_NOMVIN")));
            dialog.exec();
            if (wineKey <= 0)
                return QStringLiteral("0");
            const outside::CellarSlots cellar(outside::moduleDatabase(), &outside::nextKey);
            return QString::number(cellar.slotCount(wineKey).valueOr(0));
        });
}
