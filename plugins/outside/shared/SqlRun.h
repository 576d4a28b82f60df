// Small helpers of the outside plug-ins over Qt SQL: statements with bound
// values, answering a value or the database's error text.
#pragma once

#include "DataError.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <functional>

namespace cave::outside {

// Runs a statement with its values bound in order.
Result<bool> execBound(QSqlDatabase db, const QString& sql, const QVariantList& values);

// Runs a query and calls `row` for each row.
Result<bool> forEachRow(QSqlDatabase db, const QString& sql, const QVariantList& values,
                        const std::function<void(const QSqlQuery&)>& row);

// Every row turned into a T.
template <typename T, typename Make>
Result<QList<T>> collectRows(QSqlDatabase db, const QString& sql, const QVariantList& values, Make make)
{
    QList<T> list;
    const auto ran = forEachRow(db, sql, values, [&](const QSqlQuery& q) { list.append(make(q)); });
    return ran ? Result<QList<T>>::success(list) : Result<QList<T>>::failure(ran.error());
}

// First column of the first row as an integer (0 without rows).
Result<int> scalarInt(QSqlDatabase db, const QString& sql, const QVariantList& values);

} // namespace cave::outside
