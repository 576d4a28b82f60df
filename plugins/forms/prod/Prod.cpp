// "prod": the producers. In pick mode ("_DOSELECT=1") the answer is the
// chosen producer's key; otherwise the block is left as it came.
#include "DM_Objet.h"
#include "DM_Prod.h"
#include "DllCommon.h"
#include "F_Prod.h"

using namespace cave;

CAVE_PLUGIN_ENTRY int32_t OpenFormDLL(QWidget* appWindow, QWidget* ownerWindow, char* block)
{
    return plugin::runFormPlugin(
        appWindow, ownerWindow, block, [](const plugin::FormPluginCall& call) -> std::optional<QString> {
            const bool pick = call.params.value(QStringLiteral("_DOSELECT")).trimmed() == QLatin1String("1");
            const QString id = call.params.value(QStringLiteral("_ID")).trimmed();
            prod::TDM_Prod data(*DM_Objet);
            prod::TF_Prod form(data, pick, id.isEmpty() ? 0 : id.toInt(), call.ownerWindow);
            if (form.FormCreate())
                form.exec();
            if (pick && !form.chosenKey().isEmpty())
                return form.chosenKey();
            return std::nullopt;
        });
}
