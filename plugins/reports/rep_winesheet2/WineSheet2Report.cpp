// One wine's record sheet with the tasting notes of its exits.
#include "DllCommon.h"
#include "WineSheet.h"
#include "WineSheetCode.h"

CAVE_PLUGIN_ENTRY bool ImprimeEtat(QWidget* appWindow, const char* block)
{
    return cave::reports::runWineSheet(appWindow, block, QStringLiteral("rep_winesheet2"),
                                       cave::reports::attachWineSheetCode);
}
