#include "SqlRun.h"

#include <QSqlError>

namespace cave::outside {

namespace {

DataResult<bool> prepared(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return DataResult<bool>::failure(query.lastError().text());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        return DataResult<bool>::failure(query.lastError().text());
    return DataResult<bool>::success(true);
}

} // namespace

DataResult<bool> execBound(QSqlDatabase db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    return prepared(query, sql, values);
}

DataResult<bool> forEachRow(QSqlDatabase db, const QString& sql, const QVariantList& values,
                            const std::function<void(const QSqlQuery&)>& row)
{
    QSqlQuery query(db);
    const auto ran = prepared(query, sql, values);
    if (!ran)
        return ran;
    while (query.next())
        row(query);
    return ran;
}

DataResult<int> scalarInt(QSqlDatabase db, const QString& sql, const QVariantList& values)
{
    int result = 0;
    bool first = true;
    const auto ran = forEachRow(db, sql, values, [&](const QSqlQuery& q) {
        if (first)
            result = q.value(0).toInt();
        first = false;
    });
    if (!ran)
        return DataResult<int>::failure(ran.error());
    return DataResult<int>::success(result);
}

} // namespace cave::outside
