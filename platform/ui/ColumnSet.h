// The columns of a grid as shown: descriptions with their current widths
// and visibility, and the display order. Kept apart from the header view,
// which forgets its sections whenever the tree is rebuilt.
#pragma once

#include "GridColumn.h"
#include "GridLayout.h"

#include <QList>

class QHeaderView;

namespace cave::ui {

class ColumnSet {
  public:
    void reset(const QList<GridColumn>& columns);

    int size() const { return int(m_columns.size()); }
    int indexOf(const QString& id) const; // case-insensitive; -1 when absent
    const GridColumn& at(int index) const { return m_columns[index]; }
    GridColumn& at(int index) { return m_columns[index]; }
    const QList<GridColumn>& columns() const { return m_columns; }
    const QList<int>& order() const { return m_order; }
    QList<int> visibleOrder() const;
    QStringList orderIds() const;
    // Listed ids first, the others after in their current order.
    void setOrder(const QStringList& ids);

    // The first visible column in display order; -1 when none.
    int firstVisible() const;

    // Puts widths, visibility and order on the header; the column `wider`
    // gets `extra` pixels more (the tree's indentation).
    void applyTo(QHeaderView& header, int wider = -1, int extra = 0) const;
    // Takes widths and order from the header after the user changed them.
    void captureFrom(const QHeaderView& header, int wider = -1, int extra = 0);

    QList<GridLayout::Column> toLayout() const;
    void applyLayout(const QList<GridLayout::Column>& stored);

    // The same for a plain column list (detail levels), whose list order is the display order.
    static QList<GridLayout::Column> toLayout(const QList<GridColumn>& columns);
    static void applyLayout(QList<GridColumn>& columns, const QList<GridLayout::Column>& stored);

  private:
    static QList<int> orderFromLayout(QList<GridColumn>& columns, const QList<GridLayout::Column>& stored);

    QList<GridColumn> m_columns;
    QList<int> m_order;
};

} // namespace cave::ui
