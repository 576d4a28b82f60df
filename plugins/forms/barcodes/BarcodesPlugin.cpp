// Plug-in "barcodes": exits of bottles by wine number. Always answers "1".
#include "DM_Objet.h"
#include "DllCommon.h"
#include "TF_Barcodes.h"

using namespace cave;

// The owner window from the call is handed to the form before FormCreate. The form is shown only
// when FormCreate succeeds, and the answer is "1" either way.
CAVE_PLUGIN_ENTRY int32_t OpenFormDLL(QWidget* appWindow, QWidget* ownerWindow, char* block)
{
    return plugin::runFormPlugin(appWindow, ownerWindow, block,
                                 [](const plugin::FormPluginCall& call) -> std::optional<QString> {
                                     barcodes::TF_Barcodes form(*DM_Objet);
                                     form.OwnerHandle = call.ownerWindow;
                                     if (form.FormCreate())
                                         form.exec();
                                     return QStringLiteral("1");
                                 });
}
