/*
 * Opens the guard before any write, runs the writes, and commits only when they all return true. A
 * false return skips the commit and leaves the transaction for the guard to end. Only a guard that
 * cannot start and a failed commit are reported here.
 */
#include "WriteSequence.h"

#include "DataErrorSink.h"
#include "TransactionGuard.h"

namespace cave::stock {

bool runInTransaction(TDM_Objet& dm, const std::function<bool()>& writes)
{
    TransactionGuard guard(dm);
    if (!guard.active()) {
        reportDataError({DataErrorReport::Severity::Error, QString(), guard.failure().error()});
        return false;
    }
    if (!writes())
        return false; // the guard rolls back
    const Status committed = guard.commit();
    if (!committed)
        reportDataError({DataErrorReport::Severity::Error, QString(), committed.error()});
    return committed.ok();
}

} // namespace cave::stock
