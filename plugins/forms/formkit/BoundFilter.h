// A WHERE condition with its values bound to the "?" it holds: what a list
// window loads under. Typed "%" and "_" stay wildcards of LIKE.
#pragma once

#include <QString>
#include <QVariantList>

namespace cave::forms {

struct BoundFilter {
    QString where; // empty: every row
    QVariantList values;

    bool isEmpty() const { return where.isEmpty(); }
    // This condition and another, both kept whole.
    BoundFilter joined(const BoundFilter& other) const;
};

// "UPPER(<column>) LIKE ?" with the letter followed by "%".
BoundFilter letterFilter(const QString& column, const QString& letter);
// "UPPER(<column>) LIKE ?" with "%" + the upper-cased text + "%".
BoundFilter containsFilter(const QString& column, const QString& text);

} // namespace cave::forms
