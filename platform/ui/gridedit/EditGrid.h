// An editable grid over a DataSource: cell selection, in-place editors,
// Tab and Enter move to the next cell, and the row being edited keeps the
// focus until it is posted (a refused post keeps the cursor on it). The
// highlighted row is the table's current row: the grid follows every move
// of the cursor (post, insert, cancel, delete, reload).
#pragma once

#include "GridColumn.h"

#include <QPersistentModelIndex>
#include <QTableView>

namespace cave::ui {

class DataSource;
class EditDelegate;
class RecordEditModel;

class EditGrid : public QTableView {
    Q_OBJECT
  public:
    explicit EditGrid(DataSource* source, QWidget* parent = nullptr);

    void setColumns(const QList<GridColumn>& columns);
    RecordEditModel* editModel() const { return m_model; }
    DataSource* source() const { return m_source; }
    int columnOf(const QString& fieldName) const;

    // Writes the open cell editor's value into the row and closes it; run
    // before a command acts on the row. False when the value was refused,
    // or a value refused before (when a click elsewhere closed the editor)
    // was not mended yet: the cell is open again with the text typed.
    bool finishEditing();
    // The highlighted row; -1 when none.
    int highlightedRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
    // Closes the open cell editor, dropping what was typed in it.
    void discardEditing();
    // Focuses the data source's current row (the editing row while editing),
    // at `column` or the first editable column.
    void focusCurrentRow(int column = -1);

  protected:
    void commitData(QWidget* editor) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int firstEditableColumn() const;
    QWidget* openEditor() const;
    void reopenRefusedCell();

    DataSource* m_source;
    RecordEditModel* m_model;
    EditDelegate* m_delegate;
    bool m_syncing = false;
    bool m_refused = false;              // a value refused since finishEditing began
    QPersistentModelIndex m_refusedCell; // holds a refused text not mended yet
    QString m_refusedText;
};

} // namespace cave::ui
