// "recap": the cellar summary. Always answers "0".
#include "DM_Objet.h"
#include "DM_Recap.h"
#include "DllCommon.h"
#include "F_Recap.h"

using namespace cave;

// Builds the summary's data on the shared DM_Objet and runs the window modally only when
// FormCreate succeeds; the answer is "0" whether or not it ran.
CAVE_PLUGIN_ENTRY int32_t OpenFormDLL(QWidget* appWindow, QWidget* ownerWindow, char* block)
{
    return plugin::runFormPlugin(appWindow, ownerWindow, block,
                                 [](const plugin::FormPluginCall& call) -> std::optional<QString> {
                                     recap::TDM_Recap data(*DM_Objet);
                                     recap::TF_Recap form(data, call.ownerWindow);
                                     form.OwnerHandle = call.ownerWindow;
                                     if (form.FormCreate())
                                         form.exec();
                                     return QStringLiteral("0");
                                 });
}
