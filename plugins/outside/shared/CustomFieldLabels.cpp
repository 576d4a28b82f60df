/*
 * Loads and stores the four captions of the custom wine fields. They live in one row of
 * CHAMPS_PERSO, whose columns CP_NOM1 to CP_NOM4 match list indexes 0 to 3.
 */
#include "CustomFieldLabels.h"

#include "SqlRun.h"

#include <QSqlQuery>

namespace cave::outside {

namespace {

constexpr int kLabels = 4;

} // namespace

Result<QStringList> loadCustomFieldLabels(QSqlDatabase db)
{
    // Four empty captions, which stay as they are when the table has no row.
    QStringList labels(kLabels);
    bool first = true;
    const auto ran = forEachRow(db, QStringLiteral("SELECT CP_NOM1, CP_NOM2, CP_NOM3, CP_NOM4 FROM CHAMPS_PERSO"), {},
                                [&](const QSqlQuery& q) {
                                    // The flag makes only the first row count. Later rows are read
                                    // but ignored.
                                    for (int i = 0; first && i < kLabels; ++i)
                                        labels[i] = q.value(i).toString().trimmed();
                                    first = false;
                                });
    return ran ? Result<QStringList>::success(labels) : Result<QStringList>::failure(ran.error());
}

Result<bool> saveCustomFieldLabels(QSqlDatabase db, const QStringList& labels)
{
    QVariantList values;
    // Always four values: extra labels are dropped and missing ones become empty strings.
    for (int i = 0; i < kLabels; ++i)
        values.append(i < labels.size() ? labels[i].trimmed() : QString());
    const auto rows = scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM CHAMPS_PERSO"), {});
    if (!rows)
        return Result<bool>::failure(rows.error());
    if (rows.value() == 0)
        return execBound(db,
                         QStringLiteral("INSERT INTO CHAMPS_PERSO (CP_NOM1, CP_NOM2, CP_NOM3, CP_NOM4) "
                                        "VALUES (?, ?, ?, ?)"),
                         values);
    // The UPDATE has no WHERE, so it writes every row of the table.
    return execBound(db, QStringLiteral("UPDATE CHAMPS_PERSO SET CP_NOM1 = ?, CP_NOM2 = ?, CP_NOM3 = ?, CP_NOM4 = ?"),
                     values);
}

} // namespace cave::outside
