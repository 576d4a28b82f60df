/*
 * Runs one select with its values bound in order and copies each row's columns into a list, inside
 * a transaction it joins or opens.
 */
#include "SelectRows.h"

#include "DM_Objet.h"
#include "TransactionGuard.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace cave::stock {

Result<QList<QVariantList>> selectRows(TDM_Objet& dm, const QString& sql, const QVariantList& values)
{
    TransactionGuard read(dm, TransactionGuard::JoinOrOwn);
    QSqlQuery query = dm.query();
    query.setForwardOnly(true);
    // Each step runs only when the one before worked, so ok turns false at the first failure and
    // stays false.
    bool ok = read.active() && query.prepare(sql);
    if (ok) {
        for (const QVariant& value : values)
            query.addBindValue(value);
        ok = query.exec();
    }
    QList<QVariantList> rows;
    while (ok && query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        rows << row;
    }
    // Taken before finish; when the guard never started, its own failure message is used instead
    // of the query's.
    const QString error = read.active() ? sqlErrorText(query.lastError()) : read.failure().error();
    query.finish();
    if (!ok) {
        read.fail(error);
        return Result<QList<QVariantList>>::failure(error);
    }
    // Even after every row was read, a failed commit turns the result into a failure.
    if (const Status ended = read.commit(); !ended)
        return Result<QList<QVariantList>>::failure(ended);
    return Result<QList<QVariantList>>::success(rows);
}

} // namespace cave::stock
