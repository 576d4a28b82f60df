#include "SelectRows.h"

#include "DM_Objet.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace cave::stock {

Result<QList<QVariantList>> selectRows(TDM_Objet& dm, const QString& sql, const QVariantList& values)
{
    QSqlQuery query = dm.query();
    query.setForwardOnly(true);
    bool ok = dm.startTransaction() && query.prepare(sql);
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
    const QString error = sqlErrorText(query.lastError());
    query.finish();
    dm.commit();
    if (!ok)
        return Result<QList<QVariantList>>::failure(error);
    return Result<QList<QVariantList>>::success(rows);
}

} // namespace cave::stock
