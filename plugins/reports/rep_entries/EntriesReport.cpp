// The purchase log: the purchases of a date range and a supplier.
#include "DllCommon.h"
#include "PurchaseLog.h"

using namespace cave::reports;

CAVE_PLUGIN_ENTRY bool ImprimeEtat(QWidget* appWindow, const char* block)
{
    return runPurchaseLog(appWindow, block, {QStringLiteral("rep_entries"), QStringLiteral("rep_entrees"), false});
}
