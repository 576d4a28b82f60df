/*
 * Accumulates one summary's values and answers each SummaryKind from the running totals; also maps
 * kinds to and from their stored names. add counts every non-null value, sums those that read as
 * numbers the way a number column reads them, and keeps the smallest and largest by compareValues.
 * Sum and average use only the numeric values, while count, minimum and maximum use all values.
 */
#include "Summary.h"

#include "GridColumn.h"
#include "ValueCompare.h"
#include "ValueFormat.h"

#include <array>

namespace cave::ui {

namespace {

// Indexed by the enum's value, so the order must match SummaryKind; the static_assert checks only
// the count.
constexpr std::array<const char*, 5> kKindNames = {"Sum", "Average", "Count", "Min", "Max"};
static_assert(int(SummaryKind::Max) + 1 == int(kKindNames.size()), "one name per summary kind");

// A value as a number column shows it: a number typed as text counts as
// the number its cell shows.
std::optional<double> numberOf(const QVariant& value)
{
    // A bare Number column built once, so text values are read by a number column's rules whatever
    // column they came from.
    static const GridColumn numbers = makeColumn(QString(), QString(), 0, ColumnKind::Number);
    const std::optional<CellNumber> n = numberOfCell(numbers, value);
    return n ? std::optional<double>(n->value) : std::nullopt;
}

} // namespace

void SummaryAccumulator::add(const QVariant& value)
{
    // Null values are left out of every kind, Count included.
    if (value.isNull())
        return;
    ++m_count;
    if (const std::optional<double> d = numberOf(value)) {
        m_sum += *d;
        ++m_numbers;
    }
    // The first value seeds both the minimum and the maximum; later values of mixed types compare
    // as compareValues orders them.
    if (m_min.isNull() || compareValues(value, m_min) < 0)
        m_min = value;
    if (m_max.isNull() || compareValues(value, m_max) > 0)
        m_max = value;
}

QVariant SummaryAccumulator::result(SummaryKind kind) const
{
    switch (kind) {
    case SummaryKind::Count:
        return m_count;
    case SummaryKind::Sum:
        return m_numbers ? QVariant(m_sum) : QVariant();
    case SummaryKind::Average:
        // Divides by the count of numeric values, not of all values: adding 2, 4 and "x" gives
        // count 3, sum 6 and average 3.
        return m_numbers ? QVariant(m_sum / m_numbers) : QVariant();
    case SummaryKind::Min:
        return m_min;
    case SummaryKind::Max:
        return m_max;
    }
    // Reached only for a value outside the enum.
    return QVariant();
}

QString summaryKindName(SummaryKind kind)
{
    return QLatin1String(kKindNames[size_t(kind)]);
}

bool summaryKindFromName(const QString& name, SummaryKind* kind)
{
    for (size_t i = 0; i < kKindNames.size(); ++i) {
        // Matches without regard to case; when nothing matches, *kind is left unchanged.
        if (name.compare(QLatin1String(kKindNames[i]), Qt::CaseInsensitive) == 0) {
            *kind = SummaryKind(i);
            return true;
        }
    }
    return false;
}

} // namespace cave::ui
