/*
 * Holds each column's raw filter-row text and turns it on demand into proxy conditions, an SQL
 * condition or the filter box description, parsing the text again by its column's kind on every
 * call. sqlText and description walk the columns in display order; conditions follows the hash
 * order and resolves each field to its source column through the field map.
 */
#include "FilterSet.h"

#include "ColumnSet.h"
#include "FieldMap.h"

namespace cave::ui {

bool FilterSet::set(const QString& columnId, const QString& text)
{
    // A text equal to the stored one, or an empty text for a column that has no filter, reports no
    // change.
    if (m_texts.value(columnId) == text)
        return false;
    // Whitespace-only text counts as empty; the removal reports a change only when a filter was
    // stored.
    if (text.trimmed().isEmpty())
        return m_texts.remove(columnId) > 0;
    m_texts.insert(columnId, text);
    return true;
}

std::vector<GridFilterProxy::Condition> FilterSet::conditions(const ColumnSet& columns, const FieldMap& map) const
{
    std::vector<GridFilterProxy::Condition> out;
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
        const int i = columns.indexOf(it.key());
        // Texts of ids the column set no longer has give no condition.
        if (i >= 0)
            out.push_back({columns.at(i), map.column(columns.at(i).fieldName),
                           ColumnFilter::parse(it.value(), columns.at(i).kind)});
    }
    return out;
}

QString FilterSet::sqlText(const ColumnSet& columns) const
{
    QStringList parts;
    for (int i : columns.order()) {
        const GridColumn& c = columns.at(i);
        const QString sql = ColumnFilter::parse(m_texts.value(c.id()), c.kind).sqlCondition(c.fieldName);
        if (!sql.isEmpty())
            parts << sql;
    }
    return parts.join(QStringLiteral(" AND "));
}

QString FilterSet::description(const ColumnSet& columns, const QString& twoReadings) const
{
    QStringList parts;
    for (int i : columns.order()) {
        const GridColumn& c = columns.at(i);
        const QString text = m_texts.value(c.id()).trimmed();
        if (text.isEmpty())
            continue;
        const QString refused = refusal(c, twoReadings);
        parts << c.caption + QStringLiteral(": ") + text +
                     (refused.isEmpty() ? QString() : QStringLiteral(" - ") + refused);
    }
    return parts.join(QStringLiteral("  ;  "));
}

QString FilterSet::refusal(const GridColumn& column, const QString& twoReadings) const
{
    const ColumnFilter filter = ColumnFilter::parse(m_texts.value(column.id()), column.kind);
    const QStringList readings = filter.twoReadings();
    // A filter is explained only when its text has exactly two readings.
    if (readings.size() != 2)
        return QString();
    return twoReadings.arg(filter.operand(), readings.at(0), readings.at(1));
}

} // namespace cave::ui
