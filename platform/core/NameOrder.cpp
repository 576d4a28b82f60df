/*
 * Orders names in the collation of the program language, with a case-sensitive collator, and falls
 * back to code points wherever the collator sees a tie. nameRanks turns a list into ranks,
 * collating each distinct text once through a sort key.
 */
#include "NameOrder.h"

#include "ProgramLanguage.h"

#include <QCollatorSortKey>
#include <QHash>

#include <algorithm>
#include <numeric>

namespace cave {

QCollator nameCollator()
{
    QCollator collator{QLocale(programLanguage())};
    collator.setCaseSensitivity(Qt::CaseSensitive);
    return collator;
}

int compareNames(const QCollator& collator, const QString& a, const QString& b)
{
    const int c = collator.compare(a, b);
    // The code-point comparison makes the order total, so only identical texts compare as 0.
    return c != 0 ? c : a.compare(b);
}

std::vector<int> nameRanks(const std::vector<QString>& texts, const QCollator& collator)
{
    // Each distinct text gets an id in order of first appearance, so ["b","a","b"] gives ids 0,1,0
    // and two names to collate.
    QHash<QString, int> distinct;
    std::vector<QString> names;
    std::vector<int> ids;
    ids.reserve(texts.size());
    for (const QString& text : texts) {
        auto it = distinct.constFind(text);
        if (it == distinct.constEnd()) {
            it = distinct.insert(text, int(names.size()));
            names.push_back(text);
        }
        ids.push_back(*it);
    }
    std::vector<QCollatorSortKey> keys;
    keys.reserve(names.size());
    for (const QString& name : names)
        keys.push_back(collator.sortKey(name));
    std::vector<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    // Ranks follow the sort keys, with code points for the texts the keys hold equal; for
    // ["b","a","b"] the ranks come out 1,0,1.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = keys[size_t(a)].compare(keys[size_t(b)]);
        return c != 0 ? c < 0 : names[size_t(a)].compare(names[size_t(b)]) < 0;
    });
    std::vector<int> rankOfName(names.size());
    for (size_t r = 0; r < order.size(); ++r)
        rankOfName[size_t(order[r])] = int(r);
    for (int& id : ids)
        id = rankOfName[size_t(id)];
    return ids;
}

} // namespace cave
