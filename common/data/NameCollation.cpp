#include "NameCollation.h"

#include "MemData.h"
#include "TextFold.h"

namespace cave {

bool sortByName(memdata::MemData& table, const QStringList& fields)
{
    QList<memdata::SortKey> keys;
    for (const QString& field : fields)
        keys << memdata::SortKey{field, false};
    return table.sortBy(keys, nameCollator());
}

QString foldedColumn(const QString& column)
{
    // The procedure never fails on a row: bytes that are not UTF-8 are read
    // another way instead of failing the whole fetch part-way.
    return QStringLiteral("(SELECT R_TEXTE FROM SPU_TEXTE_PLIER(%1)) COLLATE UNICODE_CI_AI").arg(column);
}

QString foldedLike(const QString& column)
{
    return foldedColumn(column) + QStringLiteral(" LIKE ? ESCAPE '\\'");
}

QString containsPattern(const QString& typed)
{
    return QLatin1Char('%') + likeEscaped(foldedText(typed)) + QLatin1Char('%');
}

QString beginsWithPattern(const QString& typed)
{
    return likeEscaped(foldedText(typed)) + QLatin1Char('%');
}

} // namespace cave
