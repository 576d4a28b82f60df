#include "BoundFilter.h"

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
    return {QStringLiteral("UPPER(%1) LIKE ?").arg(column), {letter + QLatin1Char('%')}};
}

BoundFilter containsFilter(const QString& column, const QString& text)
{
    return {QStringLiteral("UPPER(%1) LIKE ?").arg(column), {QLatin1Char('%') + text.toUpper() + QLatin1Char('%')}};
}

} // namespace cave::forms
