// A blank exit sheet: the wine, where it lay, the occasion, the guests and
// the dishes, written by hand.
#include "BlankSheet.h"
#include "DllCommon.h"

using namespace cave::reports;

CAVE_PLUGIN_ENTRY bool ImprimeEtat(QWidget* appWindow, const char* block)
{
    return runBlankSheet(appWindow, block,
                         {QStringLiteral("rep_exitsheet"), QStringLiteral("rep_exitsheet"),
                          QStringLiteral("rep_exitsheet"), QStringLiteral(":/rep_exitsheet/rep_exitsheet.rtm")});
}
