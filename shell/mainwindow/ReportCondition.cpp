/*
 * Builds a report condition from wine keys, splitting them into IN lists of at most
 * kMaxKeysPerInList values each.
 */
#include "ReportCondition.h"

#include <QStringList>

namespace cave::shell {

QString keyCondition(const QVariantList& keys)
{
    QStringList lists;
    QStringList chunk;
    for (const QVariant& key : keys) {
        bool ok = false;
        // " 7 " becomes 7; "x" or an empty value is skipped.
        const qlonglong value = key.toString().trimmed().toLongLong(&ok);
        if (!ok)
            continue;
        chunk << QString::number(value);
        // With 3001 valid keys this yields lists of 1500, 1500 and 1, joined as "WHERE (... OR ...
        // OR ...)".
        if (chunk.size() == kMaxKeysPerInList) {
            lists << QStringLiteral("VIN_IDX IN (") + chunk.join(QLatin1Char(',')) + QLatin1Char(')');
            chunk.clear();
        }
    }
    if (!chunk.isEmpty())
        lists << QStringLiteral("VIN_IDX IN (") + chunk.join(QLatin1Char(',')) + QLatin1Char(')');
    if (lists.isEmpty())
        return QStringLiteral("WHERE 1 = 0");
    if (lists.size() == 1)
        return QStringLiteral("WHERE ") + lists.first();
    return QStringLiteral("WHERE (") + lists.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

} // namespace cave::shell
