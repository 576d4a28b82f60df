/*
 * Holds a grid's columns together with a display order of their indices, which every method here
 * that rewrites it leaves as a permutation of 0 to n-1. It moves widths, visibility and order
 * between a header view (applyTo, captureFrom) and stored layouts (toLayout, applyLayout),
 * matching ids without regard to case. The wider and extra pair lets one column show extra width
 * on screen without that extra being stored.
 */
#include "ColumnSet.h"

#include <QHeaderView>

#include <algorithm>

namespace cave::ui {

// The order starts as the natural order 0, 1, 2 and so on.
void ColumnSet::reset(const QList<GridColumn>& columns)
{
    m_columns = columns;
    m_order.clear();
    for (int i = 0; i < columns.size(); ++i)
        m_order << i;
}

// The first id that matches without regard to case wins, and -1 means no match.
int ColumnSet::indexOf(const QString& id) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].id().compare(id, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QList<int> ColumnSet::visibleOrder() const
{
    QList<int> out;
    for (int i : m_order) {
        if (m_columns[i].visible)
            out << i;
    }
    return out;
}

QStringList ColumnSet::orderIds() const
{
    QStringList ids;
    for (int i : m_order)
        ids << m_columns[i].id();
    return ids;
}

// Example: with order [0,1,2] and ids ["c","a"], where c is 2 and a is 0, the result is [2,0,1];
// unknown and repeated ids are dropped.
void ColumnSet::setOrder(const QStringList& ids)
{
    QList<int> order;
    for (const QString& id : ids) {
        const int i = indexOf(id);
        if (i >= 0 && !order.contains(i))
            order << i;
    }
    for (int i : std::as_const(m_order)) {
        if (!order.contains(i))
            order << i;
    }
    m_order = order;
}

int ColumnSet::firstVisible() const
{
    for (int i : m_order) {
        if (m_columns[i].visible)
            return i;
    }
    return -1;
}

void ColumnSet::applyTo(QHeaderView& header, int wider, int extra) const
{
    // A header whose section count differs from the column count is left untouched.
    if (header.count() != m_columns.size())
        return;
    for (int i = 0; i < m_columns.size(); ++i) {
        // Hidden sections keep their current size.
        header.setSectionHidden(i, !m_columns[i].visible);
        if (m_columns[i].visible)
            header.resizeSection(i, m_columns[i].width + (i == wider ? extra : 0));
    }
    // Positions are settled from the left, so visualIndex is read again after each move.
    for (int v = 0; v < m_order.size(); ++v) {
        const int from = header.visualIndex(m_order[v]);
        if (from != v)
            header.moveSection(from, v);
    }
}

void ColumnSet::captureFrom(const QHeaderView& header, int wider, int extra)
{
    if (header.count() != m_columns.size())
        return;
    m_order.clear();
    for (int v = 0; v < header.count(); ++v)
        m_order << header.logicalIndex(v);
    for (int i = 0; i < m_columns.size(); ++i) {
        // Hidden sections keep their old width; the extra is taken off before storing, and the
        // result never goes below the minimum width.
        if (!header.isSectionHidden(i))
            m_columns[i].width = std::max(m_columns[i].minWidth, header.sectionSize(i) - (i == wider ? extra : 0));
    }
}

QList<GridLayout::Column> ColumnSet::toLayout() const
{
    QList<GridLayout::Column> out;
    for (int i : m_order)
        out.append({m_columns[i].id(), m_columns[i].width, m_columns[i].visible});
    return out;
}

// Keeps the list's own order, for columns that are not held in a set.
QList<GridLayout::Column> ColumnSet::toLayout(const QList<GridColumn>& columns)
{
    QList<GridLayout::Column> out;
    for (const GridColumn& c : columns)
        out.append({c.id(), c.width, c.visible});
    return out;
}

// A stored width of 0 or less keeps the column's width; a stored id takes every unplaced column
// that matches it, and columns that are not stored go last in their own order.
QList<int> ColumnSet::orderFromLayout(QList<GridColumn>& columns, const QList<GridLayout::Column>& stored)
{
    QList<int> order;
    for (const GridLayout::Column& s : stored) {
        for (int i = 0; i < columns.size(); ++i) {
            if (columns[i].id().compare(s.id, Qt::CaseInsensitive) != 0 || order.contains(i))
                continue;
            if (s.width > 0)
                columns[i].width = std::max(s.width, columns[i].minWidth);
            columns[i].visible = s.visible;
            order << i;
        }
    }
    for (int i = 0; i < columns.size(); ++i) {
        if (!order.contains(i))
            order << i;
    }
    return order;
}

void ColumnSet::applyLayout(const QList<GridLayout::Column>& stored)
{
    m_order = orderFromLayout(m_columns, stored);
}

// Unlike the member overload, this one reorders the list itself instead of keeping an order of
// indices.
void ColumnSet::applyLayout(QList<GridColumn>& columns, const QList<GridLayout::Column>& stored)
{
    const QList<int> order = orderFromLayout(columns, stored);
    QList<GridColumn> reordered;
    for (int i : order)
        reordered << columns[i];
    columns = reordered;
}

} // namespace cave::ui
