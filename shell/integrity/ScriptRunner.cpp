/*
 * Executes Statement values on the module's query object. runStatement runs one, and runScript
 * wraps a list in a TransactionGuard that joins the caller's open transaction or starts its own.
 * The first failing statement stops the list, and its SQL followed by the engine's text becomes
 * the error callers report.
 */
#include "ScriptRunner.h"

#include "DM_Objet.h"
#include "TransactionGuard.h"

#include <QSqlError>
#include <QSqlQuery>

namespace cave::integrity {

namespace {

QString errorOf(const QSqlError& error)
{
    // Prefers the engine's own message and falls back to Qt's text when the driver supplies none.
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

bool execOne(QSqlQuery& query, const Statement& statement)
{
    // Without values the SQL runs unprepared; with values it is prepared and each value is bound
    // positionally, in list order, to the "?" marks.
    if (statement.values.isEmpty())
        return query.exec(statement.sql);
    if (!query.prepare(statement.sql))
        return false;
    for (const QVariant& value : statement.values)
        query.addBindValue(value);
    return query.exec();
}

} // namespace

Result<bool> runStatement(TDM_Objet& dm, const Statement& statement)
{
    QSqlQuery query = dm.query();
    if (!execOne(query, statement))
        return Result<bool>::failure(statement.sql + QStringLiteral(": ") + errorOf(query.lastError()));
    return Result<bool>::success(true);
}

Result<bool> runScript(TDM_Objet& dm, const QList<Statement>& statements)
{
    TransactionGuard guard(dm, TransactionGuard::JoinOrOwn);
    if (!guard.active())
        return Result<bool>::failure(QStringLiteral("START TRANSACTION: ") + guard.failure().error());
    for (const Statement& statement : statements) {
        if (const Result<bool> ran = runStatement(dm, statement); !ran) {
            // The guard is marked failed before returning, so its own transaction is rolled back
            // and a joined one is flagged rather than committed.
            guard.fail(ran.error());
            return ran;
        }
    }
    if (const Status committed = guard.commit(); !committed)
        return Result<bool>::failure(QStringLiteral("COMMIT: ") + committed.error());
    return Result<bool>::success(true);
}

} // namespace cave::integrity
