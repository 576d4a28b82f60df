// "maturite": the maturity classes of the cellar. Always answers "0".
#include "DM_Objet.h"
#include "DllCommon.h"
#include "F_Stat.h"

using namespace cave;

// The plug-in entry point: runFormPlugin gets the host's arguments and a callback that shows the
// maturity window modally.
CAVE_PLUGIN_ENTRY int32_t OpenFormDLL(QWidget* appWindow, QWidget* ownerWindow, char* block)
{
    return plugin::runFormPlugin(appWindow, ownerWindow, block,
                                 [](const plugin::FormPluginCall& call) -> std::optional<QString> {
                                     maturite::TF_Stat form(*DM_Objet, call.ownerWindow);
                                     form.OwnerHandle = call.ownerWindow;
                                     // The window is shown only when FormCreate succeeds; the
                                     // answer is "0" either way.
                                     if (form.FormCreate())
                                         form.exec();
                                     return QStringLiteral("0");
                                 });
}
