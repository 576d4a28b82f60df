/*
 * Filters the source model's top-level rows by an optional row predicate and by per-column
 * conditions, matched against cells kept in m_cells and built from m_map. Source signals that
 * change structure, headers or layout clear those cells, and dataChanged updates them for the
 * changed range only. setConditions and setPredicate both end in refilter. refilter compares each
 * row's new acceptance with what the proxy shows, and then does nothing, invalidates the filter,
 * or invalidates everything.
 */
#include "GridFilterProxy.h"

#include "FieldMap.h"

namespace cave::ui {

GridFilterProxy::GridFilterProxy(QObject* parent) : QSortFilterProxyModel(parent)
{
    // With dynamic filtering on, the base class filters and sorts again as the source data
    // changes.
    setDynamicSortFilter(true);
}

void GridFilterProxy::setSourceModel(QAbstractItemModel* model)
{
    m_cells.clear();
    watchSource(model);
    QSortFilterProxyModel::setSourceModel(model);
}

// Connected before the proxy's own handlers, which filter the changed rows
// at once: the cells are forgotten or made again first.
void GridFilterProxy::watchSource(QAbstractItemModel* model)
{
    // Connections to the previous model are all dropped first, so only the current model's signals
    // reach the cells.
    for (const QMetaObject::Connection& c : m_sourceConnections)
        disconnect(c);
    m_sourceConnections.clear();
    if (!model)
        return;
    const auto forget = [this] { m_cells.clear(); };
    m_sourceConnections << connect(model, &QAbstractItemModel::modelAboutToBeReset, this, forget)
                        << connect(model, &QAbstractItemModel::modelReset, this, forget)
                        << connect(model, &QAbstractItemModel::layoutChanged, this, forget)
                        << connect(model, &QAbstractItemModel::rowsInserted, this, forget)
                        << connect(model, &QAbstractItemModel::rowsRemoved, this, forget)
                        << connect(model, &QAbstractItemModel::rowsMoved, this, forget)
                        << connect(model, &QAbstractItemModel::columnsInserted, this, forget)
                        << connect(model, &QAbstractItemModel::columnsRemoved, this, forget)
                        << connect(model, &QAbstractItemModel::columnsMoved, this, forget)
                        << connect(model, &QAbstractItemModel::headerDataChanged, this, forget)
                        << connect(model, &QAbstractItemModel::dataChanged, this,
                                   [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                                       // Without a map, data changes leave the cells as they are.
                                       if (m_map)
                                           m_cells.update(topLeft.row(), bottomRight.row(), topLeft.column(),
                                                          bottomRight.column(), *m_map);
                                   });
}

void GridFilterProxy::setConditions(std::vector<Condition> conditions)
{
    // Conditions with an empty filter are dropped. The remaining ones' columns, keyed by source
    // column, go to forgetChanged; for a repeated source column the last condition's column is
    // kept.
    std::erase_if(conditions, [](const Condition& c) { return c.filter.isEmpty(); });
    m_conditions = std::move(conditions);
    QHash<int, GridColumn> columns;
    for (const Condition& c : m_conditions)
        columns.insert(c.sourceColumn, c.column);
    m_cells.forgetChanged(columns);
    refilter();
}

void GridFilterProxy::setPredicate(RowPredicate predicate)
{
    m_predicate = std::move(predicate);
    refilter();
}

// QSortFilterProxyModel takes rows away and brings them back range by
// range, rewriting its whole mapping at each: right for a few rows, slow
// when a key typed into the filter row changes thousands. Those are laid
// out again in one go; a key that changes no row changes nothing.
void GridFilterProxy::refilter()
{
    // For example, with 10 000 source rows: if a key changes 300 rows, counting stops at 257 and
    // everything is invalidated; if it changes 5, only the filter is invalidated; if it changes
    // none, nothing happens.
    constexpr int kFewRows = 256;
    const QAbstractItemModel* source = sourceModel();
    if (!source) {
        invalidateFilter();
        return;
    }
    const int rows = source->rowCount();
    std::vector<char> shown(size_t(rows), 0);
    // Marks the source rows the proxy shows now, read through the current mapping before anything
    // is invalidated.
    for (int r = 0; r < rowCount(); ++r) {
        const int sourceRow = mapToSource(index(r, 0)).row();
        if (sourceRow >= 0 && sourceRow < rows)
            shown[size_t(sourceRow)] = 1;
    }
    int changed = 0;
    for (int r = 0; r < rows && changed <= kFewRows; ++r)
        changed += int(filterAcceptsRow(r, QModelIndex()) != bool(shown[size_t(r)]));
    if (changed > kFewRows)
        invalidate();
    else if (changed > 0)
        invalidateFilter();
}

bool GridFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // Only top-level rows are filtered in; every child row is rejected.
    if (sourceParent.isValid())
        return false;
    // The predicate is checked first, and then every condition must pass. A condition with no
    // source column, or any condition when there is no map, is skipped.
    if (m_predicate && !m_predicate(sourceRow))
        return false;
    for (const Condition& c : m_conditions) {
        if (c.sourceColumn < 0 || !m_map)
            continue;
        const std::vector<FilterCell>& cells = m_cells.of(c.column, c.sourceColumn, *m_map);
        // Uses the cached cell when the cache covers the row, and otherwise makes one on the spot
        // from the map's value.
        const bool passes = size_t(sourceRow) < cells.size()
                                ? c.filter.matches(cells[size_t(sourceRow)])
                                : c.filter.matches(filterCell(c.column, m_map->value(sourceRow, c.sourceColumn)));
        if (!passes)
            return false;
    }
    return true;
}

} // namespace cave::ui
