/*
 * Runs prepared Qt SQL statements with positional bound values and turns the outcome into a
 * Result: a success, or the driver's error text.
 */
#include "SqlRun.h"

#include <QSqlError>

namespace cave::outside {

namespace {

Result<bool> prepared(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    // Forward-only because callers walk the rows only once, with next().
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return Result<bool>::failure(query.lastError().text());
    // Values are bound to the ? marks in list order.
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        return Result<bool>::failure(query.lastError().text());
    return Result<bool>::success(true);
}

} // namespace

Result<bool> execBound(QSqlDatabase db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    return prepared(query, sql, values);
}

Result<bool> forEachRow(QSqlDatabase db, const QString& sql, const QVariantList& values,
                        const std::function<void(const QSqlQuery&)>& row)
{
    QSqlQuery query(db);
    const auto ran = prepared(query, sql, values);
    if (!ran)
        return ran;
    // The callback sees the query positioned on each row in turn.
    while (query.next())
        row(query);
    return ran;
}

Result<int> scalarInt(QSqlDatabase db, const QString& sql, const QVariantList& values)
{
    int result = 0;
    bool first = true;
    // Later rows are read but ignored.
    const auto ran = forEachRow(db, sql, values, [&](const QSqlQuery& q) {
        if (first)
            result = q.value(0).toInt();
        first = false;
    });
    if (!ran)
        return Result<int>::failure(ran.error());
    return Result<int>::success(result);
}

} // namespace cave::outside
