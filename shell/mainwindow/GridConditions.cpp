/*
 * Builds the SQL condition texts that pick which wines the main grid loads: one from the ribbon's
 * filter flags with today's date, and fixed forms for a dish, a maturity class, a friend or a list
 * of keys. Every number put into the text comes from an int or a parsed integer, and none of the
 * results carries a "WHERE" prefix.
 */
#include "GridConditions.h"

#include "SqlLiteral.h"

#include <QStringList>

namespace cave::shell {

QString gridCondition(const FilterActions& actions, const QDate& today)
{
    const QString day = sql::dateLiteral(today);
    const QString year = QString::number(today.year());
    QStringList parts;
    if (actions.hideZeroStock)
        parts << QStringLiteral("(VIN_QTE > 0)");
    if (actions.alert)
        parts << QStringLiteral("( (VIN_ALERTER_SEUIL = 1) AND (VIN_SEUIL_ALERTE >= VIN_QTE) )");
    // One of these two parts is always added, so the result is never empty. When pre-ordered is
    // set, it keeps wines with an entry dated today or later. Otherwise it keeps wines whose
    // earliest entry is on or before today, or that have an undated entry.
    if (actions.preOrdered)
        parts << QStringLiteral("( (VIN_IDX IN (SELECT DISTINCT ENT_CODE_VIN FROM ENTREES WHERE ENT_DATE >=") + day +
                     QStringLiteral(")))");
    else
        parts << QStringLiteral("( (VIN_IDX IN (SELECT DISTINCT ENT_CODE_VIN FROM ENTREES GROUP BY ENT_CODE_VIN "
                                "HAVING MIN(ENT_DATE) <= ") +
                     day +
                     QStringLiteral(
                         "))"
                         " OR (VIN_IDX IN (SELECT DISTINCT ENT_CODE_VIN FROM ENTREES WHERE ENT_DATE IS NULL)))");
    // A wine qualifies when in stock and the current year lies within its drinking window, both
    // ends included.
    if (actions.toDrink)
        parts << QStringLiteral("( ( (VIN_QTE > 0) AND (VIN_BOIRE_DEBUT <= ") + year + QStringLiteral(") ") +
                     QStringLiteral(" AND ( ") + year + QStringLiteral(" <= VIN_BOIRE_FIN) ) )");
    return parts.join(QStringLiteral(" AND "));
}

QString dishCondition(int dishKey)
{
    return QStringLiteral("(VIN_QTE > 0) AND VIN_CODE_APPELLATION IN (SELECT acc_code_app FROM l_accords "
                          "WHERE acc_code_plat = ") +
           QString::number(dishKey) + QLatin1Char(')');
}

QString maturityCondition(int maturityClass)
{
    return QStringLiteral("( (VIN_QTE > 0) AND (VIN_MATURITE = ") + QString::number(maturityClass) +
           QStringLiteral(") )");
}

QString friendCondition(int friendKey)
{
    return QStringLiteral("vin_idx IN (SELECT DISTINCT VAM_CODE_VIN FROM VINS_AMIS WHERE VAM_CODE_AMI = ") +
           QString::number(friendKey) + QLatin1Char(')');
}

// Keys that do not parse as integers are skipped. The rest are cut into lists of at most
// kMaxKeysPerList. Example: 3200 valid keys give lists of 1500, 1500 and 200, OR-joined inside
// parentheses. A single list is returned bare, and no valid key gives "(1 = 0)".
QString keyListCondition(const QVariantList& keys)
{
    QStringList lists;
    QStringList chunk;
    const auto closeChunk = [&] {
        lists << QStringLiteral("VIN_IDX IN (") + chunk.join(QLatin1Char(',')) + QLatin1Char(')');
        chunk.clear();
    };
    for (const QVariant& key : keys) {
        bool ok = false;
        const qlonglong number = key.toLongLong(&ok);
        if (!ok)
            continue; // only numbers reach the SQL text
        chunk << QString::number(number);
        if (chunk.size() == kMaxKeysPerList)
            closeChunk();
    }
    if (!chunk.isEmpty())
        closeChunk();
    if (lists.isEmpty())
        return QStringLiteral("(1 = 0)");
    if (lists.size() == 1)
        return lists.first();
    return QLatin1Char('(') + lists.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

} // namespace cave::shell
