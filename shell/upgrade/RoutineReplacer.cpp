/*
 * Runs the model's procedure and view creation statements against the user's database until no
 * more succeed. run queues procedures first, then views, and calls pass repeatedly. Each pass
 * retries every pending statement and keeps only those that failed. When a pass succeeds with
 * none, each failed view is retried with its dependent views dropped and rebuilt in one
 * transaction. What still fails is returned as failure records.
 */
#include "RoutineReplacer.h"

#include "SchemaUpgrade.h"

#include <QSqlQuery>
#include <QVariant>

namespace cave::upgrade {

RoutineReplacer::RoutineReplacer(QSqlDatabase user, const Schema& model, const Schema& userSchema)
    : m_user(std::move(user)), m_model(model), m_userSchema(userSchema)
{
}

QStringList RoutineReplacer::run()
{
    QList<Routine> pending;
    for (const Procedure& p : m_model.procedures)
        pending.append({p.name, false, p.creationSql(), {}});
    for (const View& v : m_model.views)
        pending.append({v.name, true, v.creationSql(), {}});
    // The loop ends because each productive pass shrinks the list, and an unproductive pass
    // returns false.
    while (!pending.isEmpty() && pass(pending)) {
    }
    QStringList failed;
    for (const Routine& r : pending)
        failed << failureRecord(r.sql, r.reason);
    return failed;
}

// One try of every pending statement; true when at least one went through.
bool RoutineReplacer::pass(QList<Routine>& pending)
{
    QList<Routine> failed;
    // Each routine is taken by copy so that its reason can be set without touching `pending`.
    for (Routine r : pending) {
        if (const Status done = ExecDDL(m_user, r.sql); !done) {
            r.reason = done.error();
            failed.append(r);
        }
    }
    bool moved = failed.size() < pending.size();
    if (!moved) {
        // The loop walks backwards so that removeAt does not shift the entries still to be
        // visited.
        for (int i = failed.size() - 1; i >= 0; --i) {
            if (failed[i].isView && replaceWithDependents(failed[i])) {
                failed.removeAt(i);
                moved = true;
            }
        }
    }
    pending = failed;
    return moved;
}

bool RoutineReplacer::replaceWithDependents(const Routine& view)
{
    const QStringList dependents = dependentViews(view.name); // nearest first
    // With no dependents there is nothing new to try, since the plain statement has already
    // failed.
    if (dependents.isEmpty() || !m_user.transaction())
        return false;
    bool ok = true;
    {
        QSqlQuery q(m_user);
        // The furthest dependents are dropped first, so that no view is dropped while another is
        // still built on it.
        for (int i = dependents.size() - 1; ok && i >= 0; --i)
            ok = q.exec(QStringLiteral("DROP VIEW ") + quoteIdentifier(dependents[i]));
        ok = ok && q.exec(view.sql);
        // Dependents are recreated nearest first, so each one's base already exists.
        for (int i = 0; ok && i < dependents.size(); ++i)
            ok = q.exec(viewCreation(dependents[i]));
    }
    if (ok && m_user.commit())
        return true;
    // The rollback also restores the dependents that were dropped.
    m_user.rollback();
    return false;
}

// Views built on `name`, directly or through other views, each after every
// view it is built on.
QStringList RoutineReplacer::dependentViews(const QString& name)
{
    QStringList order;
    QStringList queue{name};
    while (!queue.isEmpty()) {
        const QString current = queue.takeFirst();
        QSqlQuery q(m_user);
        q.prepare(QStringLiteral("SELECT DISTINCT RDB$DEPENDENT_NAME FROM RDB$DEPENDENCIES "
                                 "WHERE RDB$DEPENDED_ON_NAME = ? AND RDB$DEPENDENT_TYPE = 1"));
        q.addBindValue(current);
        if (!q.exec())
            return {};
        while (q.next()) {
            const QString dependent = q.value(0).toString().trimmed();
            if (dependent == name)
                continue;
            // For example, if A has C and B depending on it and C also depends on B, the order
            // after A is [C, B]; processing B moves C to the end, giving [B, C].
            order.removeAll(dependent); // moves after every view it depends on
            order << dependent;
            queue << dependent;
        }
    }
    return order;
}

// The model's definition of a view, else the user's own.
QString RoutineReplacer::viewCreation(const QString& name) const
{
    if (const View* v = m_model.view(name))
        return v->creationSql();
    const View* own = m_userSchema.view(name);
    // This is empty when neither schema has the view, and the exec of empty text fails, which
    // rolls the group back.
    return own ? own->creationSql() : QString();
}

} // namespace cave::upgrade
