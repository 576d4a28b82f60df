// Outside plug-in "options": general settings and custom field captions,
// written when the user confirms. No answer.
#include "DllCommon.h"
#include "OptionsDialog.h"

using namespace cave;

CAVE_PLUGIN_ENTRY int32_t OpenFormDLL(QWidget* appWindow, QWidget* ownerWindow, char* block)
{
    return plugin::runFormPlugin(appWindow, ownerWindow, block,
                                 [](const plugin::FormPluginCall& call) -> std::optional<QString> {
                                     outside::OptionsDialog dialog(call.ownerWindow);
                                     dialog.exec();
                                     return std::nullopt;
                                 });
}
