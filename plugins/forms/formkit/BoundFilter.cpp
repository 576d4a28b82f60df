/*
 * Builds WHERE conditions whose "?" values travel with them. joined() puts the conditions together
 * with AND and appends the values in the same order as the placeholders.
 */
#include "BoundFilter.h"

#include "NameCollation.h"

namespace cave::forms {

BoundFilter BoundFilter::joined(const BoundFilter& other) const
{
    if (isEmpty())
        return other;
    if (other.isEmpty())
        return *this;
    return {where + QStringLiteral(" AND ") + other.where, values + other.values};
}

BoundFilter letterFilter(const QString& column, const QString& letter)
{
    return {foldedLike(column), {beginsWithPattern(letter)}};
}

BoundFilter containsFilter(const QString& column, const QString& text)
{
    return {foldedLike(column), {containsPattern(text)}};
}

} // namespace cave::forms
