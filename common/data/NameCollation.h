// Names as the program's language sorts and finds them: the language's
// collation for every list shown in alphabetical order (NameOrder.h), and
// the SQL comparison that ignores case and accents for searches.
#pragma once

#include "NameOrder.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace cave::memdata {
class MemData;
}

namespace cave {

// Stable sort of a loaded table by its text columns in the name order
// ("États-Unis" before "Uruguay", "cote" before "côte"); the cursor goes to
// the first row. False when the table could not be sorted (a pending edit
// refused).
bool sortByName(memdata::MemData& table, const QStringList& fields);
inline bool sortByName(memdata::MemData& table, const QString& field)
{
    return sortByName(table, QStringList{field});
}

// Stable sort of any list by the name each item shows.
template <typename T, typename NameOf> void sortByName(QList<T>& items, NameOf nameOf)
{
    const QCollator collator = nameCollator();
    std::stable_sort(items.begin(), items.end(),
                     [&](const T& a, const T& b) { return compareNames(collator, nameOf(a), nameOf(b)) < 0; });
}

// An SQL expression of a text column that compares without case or accents
// ("Château" LIKE '%chateau%'), whatever the column's character set: a
// CHARACTER SET NONE column holds UTF-8 bytes and is read as UTF-8, or as
// Windows-1252 when its bytes are not UTF-8; œ and æ read as "oe" and "ae".
QString foldedColumn(const QString& column);

// "<folded column> LIKE ? ESCAPE '\'": the condition that takes one of the
// patterns below as its bound value.
QString foldedLike(const QString& column);
// Patterns of what the user typed, matched as text ("%" and "_" too): names
// that contain it, names that begin with it.
QString containsPattern(const QString& typed);
QString beginsWithPattern(const QString& typed);

} // namespace cave
