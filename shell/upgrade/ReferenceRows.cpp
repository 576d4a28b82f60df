#include "ReferenceRows.h"

#include "SchemaObjects.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace cave::upgrade {

namespace {

bool tableExists(QSqlDatabase& db, const QString& table)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select COUNT(RDB$RELATION_NAME) AS NB from rdb$RELATIONS where RDB$RELATION_NAME = ?"));
    q.addBindValue(table);
    return q.exec() && q.next() && q.value(0).toInt() == 1;
}

// Columns of `table` in the model that the user's table also has.
QStringList sharedColumns(QSqlDatabase& model, QSqlDatabase& user, const QString& table)
{
    const QSqlRecord userColumns = user.record(table);
    const QSqlRecord modelColumns = model.record(table);
    QStringList columns;
    for (int i = 0; i < modelColumns.count(); ++i) {
        if (userColumns.contains(modelColumns.fieldName(i)))
            columns << modelColumns.fieldName(i);
    }
    return columns;
}

QString columnList(const QStringList& columns)
{
    QStringList quoted;
    for (const QString& c : columns)
        quoted << quoteIdentifier(c);
    return quoted.join(QStringLiteral(", "));
}

bool readRows(QSqlDatabase& model, const QString& select, int width, QList<QVariantList>& rows)
{
    if (!model.transaction())
        return false;
    bool ok = false;
    {
        QSqlQuery q(model);
        q.setForwardOnly(true);
        ok = q.exec(select);
        while (ok && q.next()) {
            QVariantList row;
            for (int i = 0; i < width; ++i)
                row << q.value(i);
            rows << row;
        }
    }
    model.commit();
    return ok;
}

bool writeRows(QSqlDatabase& user, const QString& remove, const QString& insert, const QList<QVariantList>& rows)
{
    if (!user.transaction())
        return false;
    bool ok = false;
    {
        QSqlQuery q(user);
        ok = q.exec(remove) && q.prepare(insert);
        for (int r = 0; ok && r < rows.size(); ++r) {
            for (int i = 0; i < rows[r].size(); ++i)
                q.bindValue(i, rows[r][i]);
            ok = q.exec();
        }
    }
    if (ok && user.commit())
        return true;
    user.rollback();
    return false;
}

} // namespace

bool replaceReferenceRows(QSqlDatabase& model, QSqlDatabase& user, const QString& table, const QString& flagColumn)
{
    if (!tableExists(user, table))
        return false;
    const QStringList columns = sharedColumns(model, user, table);
    if (!columns.contains(flagColumn))
        return false;
    const QString condition = QStringLiteral(" WHERE %1 = 1").arg(quoteIdentifier(flagColumn));
    QList<QVariantList> rows;
    if (!readRows(model, QStringLiteral("SELECT %1 FROM %2").arg(columnList(columns), quoteIdentifier(table)) + condition,
                  columns.size(), rows))
        return false;
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(quoteIdentifier(table), columnList(columns), marks.join(QStringLiteral(", ")));
    return writeRows(user, QStringLiteral("DELETE FROM ") + quoteIdentifier(table) + condition, insert, rows);
}

} // namespace cave::upgrade
