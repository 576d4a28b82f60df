#include "CellarProbe.h"

#include "DataError.h"
#include "SchemaObjects.h"

#include <QSqlQuery>
#include <QStringList>

namespace cave::shell {

QString readWholeCellar(QSqlDatabase db)
{
    QStringList tables;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                   "WHERE RDB$VIEW_BLR IS NULL AND COALESCE(RDB$RELATION_TYPE, 0) = 0")))
            return sqlErrorText(q.lastError());
        while (q.next())
            tables << q.value(0).toString();
        if (q.lastError().isValid())
            return sqlErrorText(q.lastError());
    }
    for (const QString& table : tables) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT * FROM ") + upgrade::quoteIdentifier(table)))
            return sqlErrorText(q.lastError());
        while (q.next()) {
        }
        if (q.lastError().isValid())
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
