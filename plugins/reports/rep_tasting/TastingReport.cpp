// A blank tasting sheet: decanting, then the eye, the nose, the palate and
// the whole, every choice a tick box.
#include "BlankSheet.h"
#include "DllCommon.h"

using namespace cave::reports;

CAVE_PLUGIN_ENTRY bool ImprimeEtat(QWidget* appWindow, const char* block)
{
    return runBlankSheet(appWindow, block,
                         {QStringLiteral("rep_tasting"), QStringLiteral("rep_tasting"),
                          QStringLiteral("rep_tasting_items"), QStringLiteral(":/rep_tasting/rep_tasting.rtm")});
}
