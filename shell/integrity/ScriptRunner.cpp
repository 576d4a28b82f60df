#include "ScriptRunner.h"

#include "DM_Objet.h"

#include <QSqlError>
#include <QSqlQuery>

namespace cave::integrity {

namespace {

QString errorOf(const QSqlError& error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

bool execOne(QSqlQuery& query, const Statement& statement)
{
    if (statement.values.isEmpty())
        return query.exec(statement.sql);
    if (!query.prepare(statement.sql))
        return false;
    for (const QVariant& value : statement.values)
        query.addBindValue(value);
    return query.exec();
}

Result<bool> failure(TDM_Objet& dm, const QString& sql, const QString& message)
{
    dm.rollback();
    return Result<bool>::failure(sql + QStringLiteral(": ") + message);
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
    dm.rollback();
    if (!dm.startTransaction())
        return failure(dm, QStringLiteral("START TRANSACTION"), errorOf(dm.database().lastError()));
    for (const Statement& statement : statements) {
        if (const Result<bool> ran = runStatement(dm, statement); !ran) {
            dm.rollback();
            return ran;
        }
    }
    if (!dm.commit())
        return failure(dm, QStringLiteral("COMMIT"), errorOf(dm.database().lastError()));
    return Result<bool>::success(true);
}

} // namespace cave::integrity
