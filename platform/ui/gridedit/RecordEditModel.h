// Item model of an editable grid over a DataSource: one row per record plus
// the pending new row, one column per GridColumn. Typing into a cell puts
// its row in edit; the values stay in the edit buffer until the row is posted.
// A number column reads the text typed as every number field does
// (fitNumber); a text its column cannot hold is refused: the row is put in
// edit, the cell keeps its value and valueRefused tells the owner, who
// shows why.
#pragma once

#include "GridColumn.h"

#include <QAbstractTableModel>
#include <QList>

namespace cave::ui {

class DataSource;

class RecordEditModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Role {
        RawValueRole = Qt::UserRole + 1, // cells: the stored value
        FieldNameRole,                   // header: the column's field
    };

    explicit RecordEditModel(DataSource* source, QObject* parent = nullptr);

    DataSource* source() const { return m_source; }
    // Columns name their fields; a field the table lacks shows nothing.
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return m_columns; }
    const GridColumn& column(int index) const { return m_columns.at(index); }
    int columnOf(const QString& fieldName) const;
    // What a number column holds: its own description, else its field's type.
    NumberColumn numberColumn(int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  signals:
    // fitNumber(text, numberColumn(index.column())) says why.
    void valueRefused(const QModelIndex& index, const QString& text);

  private:
    bool setNumberText(const QModelIndex& index, int field, const QString& text);
    void rebuild();
    int fieldOf(int column) const { return m_fields.value(column, -1); }
    QVariant decoration(const GridColumn& column, const QVariant& value) const;

    DataSource* m_source;
    QList<GridColumn> m_columns;
    QList<int> m_fields; // field index of each column in the table
    int m_rowCount = 0;  // rows as the views last learnt them
};

} // namespace cave::ui
