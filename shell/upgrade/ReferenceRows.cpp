/*
 * Copies the flagged rows of one reference table from the model database into the user's.
 * replaceReferenceRows checks that the table exists for the user and keeps the model's columns
 * that the user's table also has. It reads the model rows with flag = 1 inside a model
 * transaction. Then, in one user transaction, it deletes the user's flagged rows, gathers the keys
 * still present, and inserts each model row whose key is not taken. Any failure there rolls the
 * user transaction back and returns false.
 */
#include "ReferenceRows.h"

#include "SchemaObjects.h"

#include <QSet>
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
    // True only when exactly one relation matched; a failed exec or fetch counts as absent.
    return q.exec() && q.next() && q.value(0).toInt() == 1;
}

// Columns of `table` in the model that the user's table also has.
QStringList sharedColumns(QSqlDatabase& model, QSqlDatabase& user, const QString& table)
{
    const QSqlRecord userColumns = user.record(table);
    const QSqlRecord modelColumns = model.record(table);
    QStringList columns;
    // The model's column order is kept so that the SELECT and the INSERT line up position by
    // position.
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
        // The braces end the query before the commit.
        QSqlQuery q(model);
        q.setForwardOnly(true);
        ok = q.exec(select);
        while (ok && q.next()) {
            QVariantList row;
            // Each row holds exactly `width` values, one per shared column and in the same order.
            for (int i = 0; i < width; ++i)
                row << q.value(i);
            rows << row;
        }
    }
    model.commit();
    return ok;
}

// The single-column primary key of `table`, or empty.
QString primaryKeyColumn(QSqlDatabase& db, const QString& table)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C "
                             "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                             "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"));
    q.addBindValue(table);
    QStringList fields;
    if (q.exec())
        while (q.next())
            fields << q.value(0).toString().trimmed();
    // A composite key or no key gives an empty string, which turns key skipping off.
    return fields.size() == 1 ? fields.first() : QString();
}

// Keys the user's table still holds once its default rows are gone: a user's
// own row keeps its key, and the model row of that key is not copied.
QSet<QString> keysInUse(QSqlQuery& q, const QString& table, const QString& keyColumn)
{
    QSet<QString> keys;
    // An empty key column or a failed query gives an empty set, so no row is skipped.
    if (keyColumn.isEmpty() ||
        !q.exec(QStringLiteral("SELECT %1 FROM %2").arg(quoteIdentifier(keyColumn), quoteIdentifier(table))))
        return keys;
    while (q.next())
        keys.insert(q.value(0).toString());
    return keys;
}

bool writeRows(QSqlDatabase& user, const QString& table, const QString& remove, const QString& insert,
               const QList<QVariantList>& rows, const QString& keyColumn, int keyIndex)
{
    if (!user.transaction())
        return false;
    bool ok = false;
    {
        QSqlQuery q(user);
        // The delete runs first so that keysInUse sees only the rows that remain.
        ok = q.exec(remove);
        const QSet<QString> taken = ok && keyIndex >= 0 ? keysInUse(q, table, keyColumn) : QSet<QString>();
        ok = ok && q.prepare(insert);
        for (int r = 0; ok && r < rows.size(); ++r) {
            // For example, with model keys 1, 2 and 3 and a user's own key 2 left after the
            // delete, only rows 1 and 3 are inserted.
            if (keyIndex >= 0 && taken.contains(rows[r][keyIndex].toString()))
                continue;
            // Bind positions follow the column order of the INSERT.
            for (int i = 0; i < rows[r].size(); ++i)
                q.bindValue(i, rows[r][i]);
            ok = q.exec();
        }
    }
    if (ok && user.commit())
        return true;
    // This runs when any step or the commit failed, undoing the delete as well.
    user.rollback();
    return false;
}

} // namespace

bool replaceReferenceRows(QSqlDatabase& model, QSqlDatabase& user, const QString& table, const QString& flagColumn)
{
    if (!tableExists(user, table))
        return false;
    const QStringList columns = sharedColumns(model, user, table);
    // The flag column must exist in both tables, because it filters the model SELECT and the user
    // DELETE.
    if (!columns.contains(flagColumn))
        return false;
    // The same condition serves both the model SELECT and the user DELETE.
    const QString condition = QStringLiteral(" WHERE %1 = 1").arg(quoteIdentifier(flagColumn));
    QList<QVariantList> rows;
    if (!readRows(model,
                  QStringLiteral("SELECT %1 FROM %2").arg(columnList(columns), quoteIdentifier(table)) + condition,
                  columns.size(), rows))
        return false;
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(quoteIdentifier(table), columnList(columns), marks.join(QStringLiteral(", ")));
    const QString keyColumn = primaryKeyColumn(user, table);
    return writeRows(user, table, QStringLiteral("DELETE FROM ") + quoteIdentifier(table) + condition, insert, rows,
                     keyColumn, int(columns.indexOf(keyColumn)));
}

} // namespace cave::upgrade
