// Outside plug-in "rosterbook": contacts and suppliers. With "_DOSELECT=1" it
// answers the chosen contact's key; "_ID" is the contact shown first.
#include "DllCommon.h"
#include "RosterbookDialog.h"

using namespace cave;

CAVE_PLUGIN_ENTRY int32_t OpenFormDLL(QWidget* appWindow, QWidget* ownerWindow, char* block)
{
    return plugin::runFormPlugin(
        appWindow, ownerWindow, block, [](const plugin::FormPluginCall& call) -> std::optional<QString> {
            const bool pick = call.params.value(QStringLiteral("_DOSELECT")) == QLatin1String("1");
            outside::RosterbookDialog dialog(call.ownerWindow, pick, call.params.intValue(QStringLiteral("_ID"), 0));
            dialog.exec();
            if (pick && dialog.chosenKey() > 0)
                return QString::number(dialog.chosenKey());
            return std::nullopt;
        });
}
