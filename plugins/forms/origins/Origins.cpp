// "origins": countries, regions and appellations. In pick mode
// ("_DOSELECT=1") the answer names the chosen levels ("p=3;r=17;a=240");
// otherwise the block is left as it came. "p", "r" and "a" preset them.
#include "DM_Objet.h"
#include "DM_Origins.h"
#include "DllCommon.h"
#include "F_Origins.h"

using namespace cave;

CAVE_PLUGIN_ENTRY int32_t OpenFormDLL(QWidget* appWindow, QWidget* ownerWindow, char* block)
{
    return plugin::runFormPlugin(
        appWindow, ownerWindow, block, [](const plugin::FormPluginCall& call) -> std::optional<QString> {
            const auto key = [&](const char* name) { return call.params.value(QLatin1String(name)).trimmed(); };
            const bool pick = key("_DOSELECT") == QLatin1String("1");
            origins::TDM_Origins data(*DM_Objet);
            origins::TF_Origins form(data, call.ownerWindow);
            form.OwnerHandle = call.ownerWindow;
            if (!form.FormCreate())
                return std::nullopt;
            form.setPickMode(pick);
            form.setPresets(key("p"), key("r"), key("a"));
            form.exec();
            if (pick && !form.answer().isEmpty())
                return form.answer();
            return std::nullopt;
        });
}
