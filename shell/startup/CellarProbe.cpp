#include "CellarProbe.h"

#include "DataError.h"
#include "SchemaObjects.h"

#include <QMap>
#include <QSqlQuery>
#include <QStringList>

namespace cave::shell {

namespace {

// The stored tables, each with its text and binary (BLOB) columns.
QMap<QString, QStringList> storedTables(QSqlDatabase db, QString& error)
{
    QMap<QString, QStringList> tables;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT TRIM(r.RDB$RELATION_NAME), TRIM(f.RDB$FIELD_NAME) FROM RDB$RELATIONS r "
                               "LEFT JOIN RDB$RELATION_FIELDS f ON f.RDB$RELATION_NAME = r.RDB$RELATION_NAME "
                               "AND (SELECT d.RDB$FIELD_TYPE FROM RDB$FIELDS d "
                               "WHERE d.RDB$FIELD_NAME = f.RDB$FIELD_SOURCE) = 261 "
                               "WHERE r.RDB$VIEW_BLR IS NULL AND COALESCE(r.RDB$RELATION_TYPE, 0) = 0"))) {
        error = sqlErrorText(q.lastError());
        return {};
    }
    while (q.next()) {
        QStringList& blobs = tables[q.value(0).toString()];
        if (!q.value(1).isNull())
            blobs << q.value(1).toString();
    }
    if (q.lastError().isValid())
        error = sqlErrorText(q.lastError());
    return tables;
}

} // namespace

QString readWholeCellar(QSqlDatabase db)
{
    QString error;
    const QMap<QString, QStringList> tables = storedTables(db, error);
    if (!error.isEmpty())
        return error;
    // Read inside the engine: every record is counted and every BLOB hashed whole, so that each
    // data and BLOB page is read once without the rows crossing over to the program.
    for (auto table = tables.cbegin(); table != tables.cend(); ++table) {
        QStringList reads{QStringLiteral("COUNT(*)")};
        for (const QString& blob : table.value())
            reads << QStringLiteral("COUNT(HASH(%1))").arg(upgrade::quoteIdentifier(blob));
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT %1 FROM %2")
                        .arg(reads.join(QStringLiteral(", ")), upgrade::quoteIdentifier(table.key()))) ||
            !q.next())
            return sqlErrorText(q.lastError());
    }
    return QString();
}

bool isDamageReport(const QString& engineText)
{
    // Causes outside the file: its rights, its use by others, the engine's
    // version, the account, the system's resources.
    static const char* const kElsewhere[] = {
        "permission",
        "access denied",
        "lock",
        "in use",
        "shutdown",
        "unsupported on-disk structure",
        "user name and password",
        "no space left",
        "too many open files",
    };
    if (engineText.trimmed().isEmpty())
        return false;
    for (const char* mark : kElsewhere) {
        if (engineText.contains(QLatin1String(mark), Qt::CaseInsensitive))
            return false;
    }
    return true;
}

} // namespace cave::shell
