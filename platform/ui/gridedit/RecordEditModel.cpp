/*
 * Presents a DataSource's rows through a table model whose columns are GridColumn descriptions,
 * each tied to a field index of the source table in m_fields. Reads go through data, which turns
 * the stored value into text, a colour swatch or picture, a check state or an alignment, depending
 * on the role. Writes go through setData into the source's setValue; text typed into a number
 * column is checked by fitNumber first. Inserts, removals and reloads reset the model through
 * rebuild. Value changes, and state changes that keep the row count, only emit dataChanged, so an
 * open editor stays in place.
 */
#include "RecordEditModel.h"

#include "ColourValue.h"
#include "DataSource.h"
#include "EditDelegate.h"
#include "ValueFormat.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace cave::ui {

namespace {

QPixmap colourSwatch(const QColor& colour)
{
    // The swatch is 28x12. The outline is shrunk by one pixel because drawRect with a one-pixel
    // pen spans the rect's width plus one, and the unshrunk outline would lose its right and
    // bottom edges.
    QPixmap swatch(28, 12);
    swatch.fill(colour);
    QPainter painter(&swatch);
    painter.setPen(Qt::darkGray);
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    return swatch;
}

bool isChecked(const GridColumn& column, const QVariant& value)
{
    // A null value is never checked. Surrounding spaces are ignored, so " O " counts as "O".
    return !value.isNull() && value.toString().trimmed() == column.checkedValue;
}

} // namespace

RecordEditModel::RecordEditModel(DataSource* source, QObject* parent) : QAbstractTableModel(parent), m_source(source)
{
    memdata::MemData* table = source->table();
    // Rows come and go only through commands; a reset keeps it simple and
    // never happens while a cell editor is open.
    connect(table, &memdata::MemData::resetDone, this, &RecordEditModel::rebuild);
    connect(table, &memdata::MemData::rowInserted, this, &RecordEditModel::rebuild);
    connect(table, &memdata::MemData::rowRemoved, this, &RecordEditModel::rebuild);
    // The whole row is repainted, because any of its columns may show the changed field.
    connect(table, &memdata::MemData::rowChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
    // Entering edit from a cell editor must not reset the model under it:
    // only a change in the number of rows (the pending new row) does.
    connect(source, &DataSource::stateChanged, this, [this] {
        // A new row pending in edit changes the count, for example from 5 to 6, and needs a reset.
        // Otherwise every row is repainted, so the edit state shows without disturbing an open
        // editor.
        if (m_rowCount != m_source->rowCount())
            rebuild();
        else if (m_rowCount > 0)
            emit dataChanged(index(0, 0), index(m_rowCount - 1, columnCount() - 1));
    });
    // The field argument is ignored: a column may show a picture or text derived from the whole
    // row.
    connect(source, &DataSource::valueChanged, this,
            [this](int row, int) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
}

void RecordEditModel::setColumns(const QList<GridColumn>& columns)
{
    beginResetModel();
    m_columns = columns;
    m_fields.clear();
    // fieldOf reports a column without a table field as negative; data, setData and flags then
    // treat its cells as empty and not editable.
    for (const GridColumn& c : m_columns)
        m_fields << m_source->table()->fieldIndex(c.fieldName);
    // Stored so that a later stateChanged can tell whether the number of rows has changed.
    m_rowCount = m_source->rowCount();
    endResetModel();
}

int RecordEditModel::columnOf(const QString& fieldName) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        // The first column bound to the field wins, compared without case; -1 when no column is
        // bound to it.
        if (m_columns[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void RecordEditModel::rebuild()
{
    // Fields may have been created by the load that just ended.
    for (int i = 0; i < m_columns.size(); ++i)
        m_fields[i] = m_source->table()->fieldIndex(m_columns[i].fieldName);
    beginResetModel();
    m_rowCount = m_source->rowCount();
    endResetModel();
}

int RecordEditModel::rowCount(const QModelIndex& parent) const
{
    // Read live from the source; m_rowCount is used only to detect a change in the count.
    return parent.isValid() ? 0 : m_source->rowCount();
}

int RecordEditModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RecordEditModel::decoration(const GridColumn& column, const QVariant& value) const
{
    if (column.kind == ColumnKind::Colour) {
        const QColor colour = colourFromValue(value);
        // An empty or unreadable colour value shows no swatch instead of a black one.
        return colour.isValid() ? QVariant(colourSwatch(colour)) : QVariant();
    }
    // Other columns show the picture of the drop-down item that matches the value; a null value is
    // never looked up.
    const ComboItem* item = value.isNull() ? nullptr : column.item(value);
    if (item && !item->picture.isNull())
        return item->picture;
    return {};
}

QVariant RecordEditModel::data(const QModelIndex& index, int role) const
{
    const int field = index.isValid() ? fieldOf(index.column()) : -1;
    // A column without a field, or a row past the source's end, has no data in any role.
    if (field < 0 || index.row() >= rowCount())
        return {};
    const GridColumn& column = m_columns.at(index.column());
    const QVariant value = m_source->rowValue(index.row(), field);
    switch (role) {
    case Qt::DisplayRole:
        return cellText(column, value);
    case Qt::EditRole:
    // Editors and RawValueRole both get the stored value unformatted; only DisplayRole goes
    // through cellText.
    case RawValueRole:
        return value;
    case Qt::DecorationRole:
        return decoration(column, value);
    case Qt::CheckStateRole:
        if (column.kind != ColumnKind::CheckBox)
            return {};
        return isChecked(column, value) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return int(column.alignment);
    default:
        return {};
    }
}

QVariant RecordEditModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < m_columns.size()) {
        if (role == Qt::DisplayRole)
            return m_columns.at(section).caption;
        if (role == FieldNameRole)
            return m_columns.at(section).fieldName;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool RecordEditModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int field = index.isValid() ? fieldOf(index.column()) : -1;
    // The cell must be editable or checkable according to flags, so read-only columns reject every
    // write.
    if (field < 0 || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const GridColumn& column = m_columns.at(index.column());
    if (role == Qt::CheckStateRole) {
        // Any state other than Qt::Checked, including PartiallyChecked, stores the column's
        // unchecked value.
        const bool on = value.toInt() == Qt::Checked;
        return m_source->setValue(index.row(), field, on ? column.checkedValue : column.uncheckedValue);
    }
    if (role != Qt::EditRole)
        return false;
    // Only text goes through fitNumber; a number already typed as a number is stored as it comes.
    if (column.editor == EditorKind::Number && value.typeId() == QMetaType::QString)
        return setNumberText(index, field, value.toString());
    return m_source->setValue(index.row(), field, value);
}

NumberColumn RecordEditModel::numberColumn(int column) const
{
    const GridColumn& c = m_columns.at(column);
    if (c.numbers)
        return *c.numbers;
    const int field = fieldOf(column);
    // Without a description of its own, an integer field gets integer rules and any other field
    // numeric(18, 4).
    if (field >= 0 && m_source->table()->field(field).type == memdata::FieldType::Integer)
        return NumberColumn::integer();
    return NumberColumn::numeric(18, 4);
}

bool RecordEditModel::setNumberText(const QModelIndex& index, int field, const QString& text)
{
    const NumberFit fit = fitNumber(text, numberColumn(index.column()));
    if (fit.ok())
        return m_source->setValue(index.row(), field, fit.value);
    // Refused: the row is in edit all the same, so that it cannot pass for saved.
    if (index.row() != m_source->editingRow())
        m_source->edit(index.row());
    // Emitted after the row is put in edit, so a listener that reacts finds the source editing.
    emit valueRefused(index, text);
    return false;
}

Qt::ItemFlags RecordEditModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid() || fieldOf(index.column()) < 0)
        return f;
    const GridColumn& column = m_columns.at(index.column());
    // Read-only columns keep only the base flags, so they can be selected but never edited.
    if (column.readOnly || column.editor == EditorKind::None)
        return f;
    // Check boxes are checkable but not editable, so a click toggles them and no editor opens.
    if (column.editor == EditorKind::CheckBox)
        return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

} // namespace cave::ui
