// "dishpairing": dishes and their pairings. Always answers "0".
#include "DM_AccordsPlatVin.h"
#include "DM_Objet.h"
#include "DllCommon.h"
#include "F_AccordsPlatVin.h"
#include "StartupSettings.h"

using namespace cave;

// The host calls this entry point; runFormPlugin passes the call to the lambda.
CAVE_PLUGIN_ENTRY int32_t OpenFormDLL(QWidget* appWindow, QWidget* ownerWindow, char* block)
{
    return plugin::runFormPlugin(appWindow, ownerWindow, block,
                                 [](const plugin::FormPluginCall& call) -> std::optional<QString> {
                                     // If the plugin settings fail to load, no window opens, but
                                     // the answer is still "0".
                                     if (!LoadPluginSettings())
                                         return QStringLiteral("0");
                                     // The data object wraps the shared DM_Objet and lives only
                                     // while the modal window runs.
                                     dishpairing::TDM_AccordsPlatVin data(*DM_Objet);
                                     dishpairing::TF_AccordsPlatVin form(data, call.ownerWindow);
                                     form.FormCreate();
                                     form.exec();
                                     return QStringLiteral("0");
                                 });
}
