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
    return {foldedColumn(column) + QStringLiteral(" LIKE ?"), {letter + QLatin1Char('%')}};
}

BoundFilter containsFilter(const QString& column, const QString& text)
{
    return {foldedColumn(column) + QStringLiteral(" LIKE ?"), {QLatin1Char('%') + text + QLatin1Char('%')}};
}

} // namespace cave::forms
