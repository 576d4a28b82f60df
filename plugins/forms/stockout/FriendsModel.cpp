/*
 * Exposes a list of FriendRow as a two-column table of text. data, setData and sort all map a
 * column to its field through the member-pointer table kColumnText. An edit marks its row changed
 * only when the text really differs. Removing a stored row (key not 0) records its key for
 * deletion, and setRows replaces the list and forgets those keys. sort reorders m_rows itself, so
 * row numbers used elsewhere follow the current order.
 */
#include "FriendsModel.h"

#include "NameCollation.h"

#include <algorithm>

namespace cave::stockout {

namespace {

// Indexed by column number: NameColumn reads name, CommentColumn reads comment.
QString FriendRow::*const kColumnText[FriendsModel::ColumnCount] = {&FriendRow::name, &FriendRow::comment};

} // namespace

FriendsModel::FriendsModel(QObject* parent) : QAbstractTableModel(parent)
{
}

void FriendsModel::setRows(const QList<FriendRow>& rows)
{
    beginResetModel();
    m_rows = rows;
    m_removedKeys.clear();
    endResetModel();
}

void FriendsModel::setHeaders(const QString& name, const QString& comment)
{
    m_headers[NameColumn] = name;
    m_headers[CommentColumn] = comment;
    // Tells the view to redraw both header sections.
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int FriendsModel::appendRow()
{
    const int row = int(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    // A new row is changed from the start, so it is written even if left blank.
    m_rows << FriendRow{0, QVariant(), QString(), QString(), true};
    endInsertRows();
    return row;
}

void FriendsModel::removeFriend(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    // A row with key 0 was never stored, so there is nothing to delete.
    if (m_rows[row].key != 0)
        m_removedKeys << m_rows[row].key;
    m_rows.removeAt(row);
    endRemoveRows();
}

int FriendsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int FriendsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FriendsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    // Display and edit roles return the same text.
    return m_rows[index.row()].*kColumnText[index.column()];
}

bool FriendsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    FriendRow& row = m_rows[index.row()];
    QString& text = row.*kColumnText[index.column()];
    // Retyping the same text, such as "Anne" over "Anne", succeeds without marking the row
    // changed.
    if (text == value.toString())
        return true;
    text = value.toString();
    row.changed = true;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags FriendsModel::flags(const QModelIndex& index) const
{
    // Every valid cell is editable.
    return QAbstractTableModel::flags(index) | (index.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

QVariant FriendsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return m_headers[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void FriendsModel::sort(int column, Qt::SortOrder order)
{
    // An out-of-range column, such as -1 when no sort indicator is set, leaves the order as it is.
    if (column < 0 || column >= ColumnCount)
        return;
    emit layoutAboutToBeChanged();
    QString FriendRow::*text = kColumnText[column];
    const QCollator collator = nameCollator();
    // stable_sort keeps rows with equal text in their current order; descending simply reverses
    // the comparison.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const FriendRow& a, const FriendRow& b) {
        const int c = collator.compare(a.*text, b.*text);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    emit layoutChanged();
}

} // namespace cave::stockout
