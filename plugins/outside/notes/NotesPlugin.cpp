// Outside plug-in "notes": the vintage scores of the vintage chart. No answer.
#include "DllCommon.h"
#include "VintageChartWindow.h"

using namespace cave;

CAVE_PLUGIN_ENTRY int32_t OpenFormDLL(QWidget* appWindow, QWidget* ownerWindow, char* block)
{
    return plugin::runFormPlugin(appWindow, ownerWindow, block,
                                 [](const plugin::FormPluginCall& call) -> std::optional<QString> {
                                     outside::showVintageChart(call.ownerWindow, outside::VintageColumn::Scores);
                                     return std::nullopt;
                                 });
}
