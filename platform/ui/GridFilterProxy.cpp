#include "GridFilterProxy.h"

#include "FieldMap.h"
#include "ValueFormat.h"

namespace cave::ui {

GridFilterProxy::GridFilterProxy(QObject* parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

void GridFilterProxy::setConditions(std::vector<Condition> conditions)
{
    std::erase_if(conditions, [](const Condition& c) { return c.filter.isEmpty(); });
    m_conditions = std::move(conditions);
    invalidateFilter();
}

void GridFilterProxy::setPredicate(RowPredicate predicate)
{
    m_predicate = std::move(predicate);
    invalidateFilter();
}

bool GridFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (sourceParent.isValid())
        return false;
    if (m_predicate && !m_predicate(sourceRow))
        return false;
    for (const Condition& c : m_conditions) {
        if (c.sourceColumn < 0 || !m_map)
            continue;
        const QVariant v = m_map->value(sourceRow, c.sourceColumn);
        if (!c.filter.matches(v, cellText(c.column, v)))
            return false;
    }
    return true;
}

} // namespace cave::ui
