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
//
// Only a guard ends a transaction: the data module's commit and rollback are
// its own and the guard's. A helper that may run inside its caller's work
// joins it (JoinOrOwn): its statements become part of that work, its commit()
// commits nothing and its failure fails the caller's guard; with no work open
// it owns a transaction of its own, as a plain guard does. A joined guard
// rolled back, or left without a commit, fails the caller's guard too; none
// joins a single statement the module runs in a transaction of its own.
#pragma once

#include "Result.h"

#include <QString>
#include <QVariantList>

#include <functional>

namespace cave {

class TDM_Objet;

class TransactionGuard {
  public:
    enum Mode {
        Own,       // a transaction of its own; refused when one is already open
        JoinOrOwn, // the caller's open transaction, else one of its own
    };

    // Starts the transaction (or joins, see Mode). An Own guard refuses
    // (active() false) when the data module already holds one, so two guards
    // never share work by accident; a JoinOrOwn guard refuses while the
    // module runs a statement in a transaction of its own.
    explicit TransactionGuard(TDM_Objet& dm, Mode mode = Own);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    bool active() const { return m_active; }
    // Whether this guard runs in its caller's transaction.
    bool joined() const { return m_joined; }
    // Runs one statement in the transaction; the first failure is kept and
    // every later statement is refused without running.
    bool exec(const QString& sql, const QVariantList& values = {});
    // The first failure (or the reason the guard could not start).
    Status failure() const { return Status::failure(m_error); }
    // Records a failure found by the caller: nothing more runs, nothing commits.
    void fail(const QString& message);
    // Commits when nothing failed; otherwise rolls back. The engine's message
    // on failure. A joined guard answers its own result and leaves the commit
    // to the transaction's owner.
    Status commit();
    void rollback();
    // Runs once the transaction really commits (the owner's commit for a
    // joined guard); dropped when it is rolled back, failed or never started.
    void afterCommit(std::function<void()> action);

  private:
    TDM_Objet& m_dm;
    TransactionGuard* m_owner = nullptr; // the guard whose work this one joined
    bool m_active = false;
    bool m_joined = false;
    bool m_committed = false;
    QString m_error;
};

} // namespace cave
