// A WHERE condition with its values bound to the "?" it holds: what a list
// window loads under.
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

// The column starts with the letter, case and accents aside ("E" finds "État").
BoundFilter letterFilter(const QString& column, const QString& letter);
// The column contains the text, case, accents and ligatures aside on both
// sides ("boeuf" finds "Bœuf"); "%" and "_" are text like any other.
BoundFilter containsFilter(const QString& column, const QString& text);

} // namespace cave::forms
