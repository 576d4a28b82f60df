// One multi-statement write: starts the data module's transaction, and rolls
// it back when it leaves scope uncommitted, so a failure part way through
// leaves the database as it was. Statements run through the data module's
// ExecSql(sql, values, false) or `exec` below; keys drawn from counters while
// the guard is open come from a transaction of their own.
//
//     TransactionGuard guard(*DM_Objet);
//     if (!guard.exec(insertWine, values) || !guard.exec(insertGrape, grapeValues))
//         return guard.failure();          // rolled back, nothing written
//     return guard.commit();               // a failed commit is a failure too
#pragma once

#include "Result.h"

#include <QString>
#include <QVariantList>

namespace cave {

class TDM_Objet;

class TransactionGuard {
  public:
    // Starts the transaction; refuses (active() false) when the data module
    // already holds one, so two guards never share work by accident.
    explicit TransactionGuard(TDM_Objet& dm);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    bool active() const { return m_active; }
    // Runs one statement in the transaction; the first failure is kept and
    // every later statement is refused without running.
    bool exec(const QString& sql, const QVariantList& values = {});
    // The first failure (or the reason the guard could not start).
    Status failure() const { return Status::failure(m_error); }
    // Records a failure found by the caller: nothing more runs, nothing commits.
    void fail(const QString& message);
    // Commits when nothing failed; otherwise rolls back. The engine's message on failure.
    Status commit();
    void rollback();

  private:
    TDM_Objet& m_dm;
    bool m_active = false;
    QString m_error;
};

} // namespace cave
