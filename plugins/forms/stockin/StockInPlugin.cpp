// Plug-in "stockin": one purchase of bottles of a wine. Answers "1" when a
// purchase was written, else "0"; without a wine key it shows nothing and
// answers nothing.
#include "DM_Objet.h"
#include "DllCommon.h"
#include "TF_StockEntree.h"
#include "WineKeyBlock.h"

using namespace cave;

CAVE_PLUGIN_ENTRY int32_t OpenFormDLL(QWidget* appWindow, QWidget* ownerWindow, char* block)
{
    if (!stock::blockNamesAWine(block))
        return 0; // nothing shown, not even a database that cannot be opened
    return plugin::runFormPlugin(
        appWindow, ownerWindow, block, [](const plugin::FormPluginCall& call) -> std::optional<QString> {
            const int wineKey = call.params.intValue(QStringLiteral("_CLE"), 0);
            if (wineKey == 0)
                return std::nullopt;
            stockin::TF_StockEntree form(*DM_Objet, wineKey, call.params.intValue(QStringLiteral("_CLEENTREE"), 0));
            form.OwnerHandle = call.ownerWindow;
            if (!form.FormCreate())
                return std::nullopt;
            form.exec();
            return QLatin1String(form.saved() ? "1" : "0");
        });
}
