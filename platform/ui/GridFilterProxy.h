// The records of a grid that pass its filters: the filter-row conditions of
// each column and an optional predicate of the grid's owner.
#pragma once

#include "ColumnFilter.h"
#include "FilterCells.h"
#include "GridColumn.h"

#include <QSortFilterProxyModel>

#include <functional>
#include <vector>

namespace cave::ui {

class FieldMap;

using RowPredicate = std::function<bool(int sourceRow)>;

class GridFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT
  public:
    struct Condition {
        GridColumn column;
        int sourceColumn = -1;
        ColumnFilter filter;
    };

    explicit GridFilterProxy(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* model) override;
    void setFieldMap(const FieldMap* map) { m_map = map; }
    void setConditions(std::vector<Condition> conditions);
    const std::vector<Condition>& conditions() const { return m_conditions; }
    void setPredicate(RowPredicate predicate);
    bool hasPredicate() const { return bool(m_predicate); }

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

  private:
    void watchSource(QAbstractItemModel* model);
    void refilter();

    const FieldMap* m_map = nullptr;
    std::vector<Condition> m_conditions;
    RowPredicate m_predicate;
    // Filled while rows are filtered; emptied when the source's rows change.
    mutable FilterCells m_cells;
    QList<QMetaObject::Connection> m_sourceConnections;
};

} // namespace cave::ui
