// The pre-orders: purchases dated after today.
#include "DllCommon.h"
#include "PurchaseLog.h"

using namespace cave::reports;

CAVE_PLUGIN_ENTRY bool ImprimeEtat(QWidget* appWindow, const char* block)
{
    return runPurchaseLog(appWindow, block, {QStringLiteral("rep_futures"), QStringLiteral("rep_preOrder"), true});
}
