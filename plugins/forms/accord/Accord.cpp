// "accord": the dishes of one appellation ("_CODE_APP"). Always answers "0".
#include "DM_Objet.h"
#include "DllCommon.h"
#include "F_Accords.h"
#include "MemData.h"
#include "StartupSettings.h"

using namespace cave;

// Trims the code and normalises it through toInt: " 950 " becomes "950", text that is not a number
// becomes "0", and an empty code becomes "-1". The dialog runs modally, and the answer is "0"
// whatever happens.
CAVE_PLUGIN_ENTRY int32_t OpenFormDLL(QWidget* appWindow, QWidget* ownerWindow, char* block)
{
    return plugin::runFormPlugin(
        appWindow, ownerWindow, block, [](const plugin::FormPluginCall& call) -> std::optional<QString> {
            const QString code = call.params.value(QStringLiteral("_CODE_APP")).trimmed();
            memdata::MemData pairings;
            accord::TF_Accords form(*DM_Objet, pairings, call.applicationWindow);
            form.setFilterCode(code.isEmpty() ? QStringLiteral("-1") : QString::number(code.toInt()));
            form.exec();
            return QStringLiteral("0");
        });
}
