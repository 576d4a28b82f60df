#include "NameCollation.h"

#include "Language.h"
#include "MemData.h"

namespace cave {

QLocale languageLocale()
{
    const QString code = languageCodeInUse().toLower();
    if (!code.isEmpty()) {
        const QLocale locale(code);
        if (locale.language() != QLocale::C)
            return locale;
    }
    return QLocale::system();
}

QCollator nameCollator()
{
    QCollator collator(languageLocale());
    collator.setCaseSensitivity(Qt::CaseSensitive);
    return collator;
}

bool sortByName(memdata::MemData& table, const QStringList& fields)
{
    QList<memdata::SortKey> keys;
    for (const QString& field : fields)
        keys << memdata::SortKey{field, false};
    return table.sortBy(keys, nameCollator());
}

QString foldedColumn(const QString& column)
{
    // 8191 characters is the longest UTF-8 text the engine holds.
    return QStringLiteral("CAST(%1 AS VARCHAR(8191) CHARACTER SET UTF8) COLLATE UNICODE_CI_AI").arg(column);
}

} // namespace cave
