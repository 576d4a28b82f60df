/*
 * Moves a tree view's current row through a GroupingModel's master records by ordinal, with the
 * model mapping between ordinals, indexes and key values. Each move goes through moveTo, which
 * opens every ancestor group of the target before selecting and scrolling to it. The navigation
 * calls check isFirst or isLast first, so they do nothing on an empty grid or when already at that
 * end.
 */
#include "RecordCursor.h"

#include "GroupingModel.h"

#include <QTreeView>

#include <algorithm>

namespace cave::ui {

int RecordCursor::count() const
{
    return m_model.masterCount();
}

int RecordCursor::ordinal() const
{
    return m_model.masterOrdinal(m_view.currentIndex());
}

QVariant RecordCursor::key() const
{
    return m_model.keyValue(m_view.currentIndex());
}

void RecordCursor::moveTo(int ordinal)
{
    const QModelIndex index = m_model.masterIndex(ordinal);
    if (!index.isValid())
        return;
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        m_view.expand(p);
    m_view.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view.scrollTo(index);
}

bool RecordCursor::locate(const QVariant& key)
{
    const QModelIndex index = m_model.findMaster(key);
    if (!index.isValid())
        return false;
    moveTo(m_model.masterOrdinal(index));
    return true;
}

void RecordCursor::first()
{
    if (!isFirst())
        moveTo(0);
}

void RecordCursor::prior()
{
    // With no focused record, ordinal() is -1, so max(0, -2) lands on the first record, as next()
    // does with -1 + 1.
    if (!isFirst())
        moveTo(std::max(0, ordinal() - 1));
}

void RecordCursor::next()
{
    if (!isLast())
        moveTo(ordinal() + 1);
}

void RecordCursor::last()
{
    if (!isLast())
        moveTo(count() - 1);
}

bool RecordCursor::isFirst() const
{
    return count() == 0 || ordinal() == 0;
}

bool RecordCursor::isLast() const
{
    return count() == 0 || ordinal() == count() - 1;
}

QVariantList RecordCursor::keysInOrder() const
{
    QVariantList keys;
    keys.reserve(count());
    // Display order is ordinal order, so the keys come out as the rows appear.
    for (int i = 0; i < count(); ++i)
        keys << m_model.keyValue(m_model.masterIndex(i));
    return keys;
}

QVariantList RecordCursor::selectedKeys() const
{
    QList<int> ordinals;
    for (const QModelIndex& index : m_view.selectionModel()->selectedRows()) {
        const int o = m_model.masterOrdinal(index);
        if (o >= 0)
            ordinals << o;
    }
    // selectedRows() follows selection order, not display order; sorting the ordinals restores
    // display order, after dropping rows the model gives no ordinal (-1).
    std::sort(ordinals.begin(), ordinals.end());
    QVariantList keys;
    for (int o : std::as_const(ordinals))
        keys << m_model.keyValue(m_model.masterIndex(o));
    return keys;
}

} // namespace cave::ui
