// The purchase log and the pre-order list: one line per purchase of the
// chosen suppliers, with totals.
#pragma once

#include <QString>

class QWidget;

namespace cave::reports {

struct PurchaseLog {
    QString library; // "rep_entries"
    QString section; // "rep_entrees"
    bool future;     // pre-orders: purchases dated after today, no date range
};

bool runPurchaseLog(QWidget* appWindow, const char* block, const PurchaseLog& log) noexcept;

} // namespace cave::reports
