// One wine's record sheet: its purchases, exits, pairings, friends' opinions,
// places, stars and label picture.
#include "DllCommon.h"
#include "WineSheet.h"
#include "WineSheetCode.h"

CAVE_PLUGIN_ENTRY bool ImprimeEtat(QWidget* appWindow, const char* block)
{
    return cave::reports::runWineSheet(appWindow, block, QStringLiteral("rep_winesheet"),
                                       cave::reports::attachWineSheetCode);
}
