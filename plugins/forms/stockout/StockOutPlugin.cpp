// Plug-in "stockout": one exit of bottles of a wine. Answers "1" when an exit
// was written, else "0"; without a wine key it shows nothing and answers nothing.
#include "DM_Objet.h"
#include "DllCommon.h"
#include "TF_StockSortie.h"
#include "WineKeyBlock.h"

using namespace cave;

CAVE_PLUGIN_ENTRY int32_t OpenFormDLL(QWidget* appWindow, QWidget* ownerWindow, char* block)
{
    if (!stock::blockNamesAWine(block))
        return 0; // nothing shown, not even a database that cannot be opened
    return plugin::runFormPlugin(
        appWindow, ownerWindow, block, [](const plugin::FormPluginCall& call) -> std::optional<QString> {
            stockout::StockOutRequest request;
            request.wineKey = call.params.intValue(QStringLiteral("_CLE"), 0);
            request.exitKey = call.params.intValue(QStringLiteral("_CLESORTIE"), 0);
            request.callerHandlesPlace = call.params.value(QStringLiteral("_EMPLACEMENT")) == QLatin1String("1");
            request.ownerWindow = call.ownerWindow;
            if (request.wineKey == 0)
                return std::nullopt;
            stockout::TF_StockSortie form(*DM_Objet, request);
            form.OwnerHandle = call.ownerWindow;
            if (!form.FormCreate())
                return std::nullopt;
            form.exec();
            return QLatin1String(form.saved() ? "1" : "0");
        });
}
