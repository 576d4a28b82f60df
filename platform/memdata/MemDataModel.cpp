/*
 * Presents the table's visible rows to Qt views, one column per field, by turning the table's
 * signals into the model's begin and end calls. Counts, values and row states come from the table
 * by visible position. Edits go back through setRowValue, which posts each value at once. While
 * the table's controls are disabled the model reports no rows.
 */
#include "MemDataModel.h"

#include "MemData.h"

namespace cave::memdata {

MemDataModel::MemDataModel(MemData* table, QObject* parent) : QAbstractTableModel(parent), m_table(table)
{
    connectTable();
}

void MemDataModel::connectTable()
{
    // Row insert and remove signals come only from an unfiltered table; with a filter the table
    // sends resets instead.
    connect(m_table, &MemData::resetAboutToStart, this, [this] { beginResetModel(); });
    connect(m_table, &MemData::resetDone, this, [this] { endResetModel(); });
    connect(m_table, &MemData::rowAboutToBeInserted, this, [this](int row) { beginInsertRows({}, row, row); });
    connect(m_table, &MemData::rowInserted, this, [this](int) { endInsertRows(); });
    connect(m_table, &MemData::rowAboutToBeRemoved, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(m_table, &MemData::rowRemoved, this, [this](int) { endRemoveRows(); });
    connect(m_table, &MemData::rowChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
    // After the table is destroyed, a reset makes views ask for the counts again, and both counts
    // answer 0 for a null table.
    connect(m_table, &QObject::destroyed, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int MemDataModel::rowCount(const QModelIndex& parent) const
{
    // During disableControls the table sits between its reset signals, so reporting 0 rows keeps
    // views from reading rows that are changing.
    if (parent.isValid() || !m_table || m_table->controlsDisabled())
        return 0;
    return m_table->recordCount();
}

int MemDataModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_table)
        return 0;
    return m_table->fieldCount();
}

QVariant MemDataModel::data(const QModelIndex& index, int role) const
{
    // checkIndex tests the position against rowCount and columnCount, so a null or disabled table
    // yields an empty variant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case ValueRole:
        return m_table->rowValue(index.row(), index.column());
    case RecordStateRole:
        return int(m_table->rowState(index.row()));
    default:
        return {};
    }
}

QVariant MemDataModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || !m_table || section < 0 || section >= m_table->fieldCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const MemField& f = m_table->field(section);
    switch (role) {
    case Qt::DisplayRole:
        return f.label();
    case FieldNameRole:
        return f.name;
    case FieldTypeRole:
        return int(f.type);
    case FieldVisibleRole:
        return f.visible;
    case DisplayWidthRole:
        return f.displayWidth;
    default:
        return {};
    }
}

bool MemDataModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_editable || role != Qt::EditRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    try {
        return m_table->setRowValue(index.row(), index.column(), value);
    } catch (const MemDataError&) {
        // A MemDataError can leave the table in Edit, so cancel drops that pending change and a
        // later move does not post it.
        m_table->cancel();
        return false;
    }
}

Qt::ItemFlags MemDataModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_editable && index.isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

QHash<int, QByteArray> MemDataModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractTableModel::roleNames();
    // Only the two data roles get names; the header roles are not listed.
    names.insert(ValueRole, "value");
    names.insert(RecordStateRole, "recordState");
    return names;
}

} // namespace cave::memdata
