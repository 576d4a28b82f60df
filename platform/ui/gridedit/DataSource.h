// The editing state of an in-memory table as a grid and a form's commands
// see it: append, edit, post, cancel and delete go through here, and every
// change of state is announced once.
#pragma once

#include "MemData.h"

#include <QObject>
#include <QPointer>

namespace cave::ui {

class DataSource : public QObject {
    Q_OBJECT
  public:
    explicit DataSource(memdata::MemData* table, QObject* parent = nullptr);

    memdata::MemData* table() const { return m_table; }
    memdata::DataSetState state() const;
    // Edit or insert.
    bool isEditing() const;
    // The grid row whose values are the edit buffer: the current row in edit,
    // the row after the last in insert; -1 while browsing.
    int editingRow() const;
    // Rows a grid shows: the table's, plus the pending new row.
    int rowCount() const;
    // The value a grid shows at a row: the edit buffer on the editing row.
    QVariant rowValue(int row, int field) const;

    bool append();
    // Puts `row` in edit (the current row when -1).
    bool edit(int row = -1);
    // False when a hook refused it: the row stays in edit with its values.
    bool post();
    void cancel();
    bool deleteRecord();
    // Makes `row` current. While another row is being edited it is posted
    // first; false when that post is refused (the cursor stays).
    bool moveToRow(int row);
    // Sets one value of the edit buffer, putting `row` in edit when browsing.
    bool setValue(int row, int field, const QVariant& value);

  signals:
    void stateChanged(memdata::DataSetState state);
    void valueChanged(int row, int field);

  private:
    void checkState();

    QPointer<memdata::MemData> m_table;
    memdata::DataSetState m_lastState;
};

} // namespace cave::ui
