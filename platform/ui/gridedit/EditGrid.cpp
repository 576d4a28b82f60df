/*
 * Connects a QTableView to a RecordEditModel and an EditDelegate over a DataSource, and keeps the
 * view's current cell in step with the source's current or editing row. Moves made in the view
 * reach the source through currentChanged and moveToRow. Moves made by the source come back
 * through focusCurrentRow. m_syncing marks the moves the grid makes itself, so they are not passed
 * on a second time. A value the model refuses is kept in m_refusedCell and m_refusedText until a
 * later commit, discardEditing or the end of edit clears it; reopenRefusedCell opens that cell
 * again with the refused text selected.
 */
#include "EditGrid.h"

#include "DataSource.h"
#include "EditDelegate.h"
#include "RecordEditModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>

namespace cave::ui {

// The delegate is handed m_model, so m_model must exist first; the members are declared, and so
// built, in that order.
EditGrid::EditGrid(DataSource* source, QWidget* parent)
    : QTableView(parent), m_source(source), m_model(new RecordEditModel(source, this)),
      m_delegate(new EditDelegate(m_model, this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed opens an editor on the current cell as soon as the user types into it.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    // Rows keep a fixed height of the font height plus 8 pixels; a 16-pixel font gives 24-pixel
    // rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    // A reset can leave no valid current index; its column is then -1, and focusCurrentRow falls
    // back to the first editable column.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { focusCurrentRow(currentIndex().column()); });
    connect(source->table(), &memdata::MemData::currentRowChanged, this, [this] {
        // Skipped while the grid sets its own current index, so a move the grid made is not
        // handled twice.
        if (!m_syncing)
            focusCurrentRow(currentIndex().column());
    });
    connect(m_model, &RecordEditModel::valueRefused, this, [this](const QModelIndex& index, const QString& text) {
        // finishEditing reads m_refused straight after its commitData call; the signal arrives
        // synchronously during that call.
        m_refused = true;
        m_refusedCell = index;
        m_refusedText = text;
        // A click elsewhere closes the editor after its refused commit.
        QTimer::singleShot(0, this, &EditGrid::reopenRefusedCell);
    });
    connect(source, &DataSource::stateChanged, this, [this] {
        if (!m_source->isEditing())
            m_refusedCell = QPersistentModelIndex();
    });
}

QWidget* EditGrid::openEditor() const
{
    // A closed editor lives on until its deferred deletion.
    return state() == EditingState ? m_delegate->openEditor() : nullptr;
}

void EditGrid::commitData(QWidget* editor)
{
    // Cleared before the base call: if this commit is refused as well, valueRefused sets the cell
    // again during the call, and that new value is kept.
    m_refusedCell = QPersistentModelIndex();
    QTableView::commitData(editor);
}

void EditGrid::reopenRefusedCell()
{
    // Nothing is done when no value is waiting, when an editor is already open, or when the source
    // has left edit, which also drops the value through the stateChanged handler.
    if (!m_refusedCell.isValid() || openEditor() || !m_source->isEditing())
        return;
    const QModelIndex cell = m_refusedCell;
    {
        // With m_syncing set, currentChanged neither moves the source nor posts the row while the
        // cursor returns to the refused cell.
        const QScopedValueRollback<bool> syncing(m_syncing, true);
        setCurrentIndex(cell);
    }
    edit(cell);
    // Only a line editor gets the refused text back; any other editor opens with the cell's stored
    // value.
    if (auto* line = qobject_cast<QLineEdit*>(openEditor())) {
        line->setText(m_refusedText);
        line->selectAll();
    }
}

void EditGrid::setColumns(const QList<GridColumn>& columns)
{
    m_model->setColumns(columns);
    // Column i of the view is column i of the model, because setColumns keeps the list order.
    for (int i = 0; i < columns.size(); ++i) {
        setColumnHidden(i, !columns[i].visible);
        setColumnWidth(i, columns[i].width);
    }
    focusCurrentRow();
}

int EditGrid::columnOf(const QString& fieldName) const
{
    return m_model->columnOf(fieldName);
}

bool EditGrid::finishEditing()
{
    QWidget* editor = openEditor();
    if (!editor) {
        // No editor and no refused value waiting: the row can be acted on.
        if (!m_refusedCell.isValid())
            return true;
        // A value refused earlier, after a click elsewhere closed its editor, still blocks the
        // command until it is corrected.
        reopenRefusedCell();
        return false;
    }
    // Reset so that only a refusal raised by this commit makes the result false.
    m_refused = false;
    commitData(editor);
    // NoHint keeps the cursor on the same cell after the editor closes.
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return !m_refused;
}

void EditGrid::discardEditing()
{
    // Dropping the typed text also forgets a refused value that was waiting, so it is not opened
    // again.
    m_refusedCell = QPersistentModelIndex();
    if (QWidget* editor = openEditor())
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

int EditGrid::firstEditableColumn() const
{
    for (int c = 0; c < m_model->columnCount(); ++c) {
        // Row 0 stands for every row here. When the model has no rows, index(0, c) is invalid and
        // carries no editable flag, so the result is 0, the same as when no column is editable.
        if (!isColumnHidden(c) && (m_model->flags(m_model->index(0, c)) & Qt::ItemIsEditable))
            return c;
    }
    return 0;
}

void EditGrid::focusCurrentRow(int column)
{
    const int editing = m_source->editingRow();
    // While a row is in edit, the cursor stays on that row rather than on the table's current row.
    const int row = editing >= 0 ? editing : m_source->table()->currentRow();
    // Covers a source with no current row (-1) and a row the model does not have yet.
    if (row < 0 || row >= m_model->rowCount())
        return;
    if (column < 0)
        column = firstEditableColumn();
    // The rollback puts m_syncing back to its earlier value when the function returns, even if it
    // was already true.
    const QScopedValueRollback<bool> syncing(m_syncing, true);
    setCurrentIndex(m_model->index(row, column));
    scrollTo(currentIndex());
}

void EditGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Moves that stay within one row do nothing, so Tab can cross a row in edit without posting
    // it.
    if (m_syncing || !current.isValid() || current.row() == previous.row())
        return;
    if (!m_source->isEditing()) {
        m_source->moveToRow(current.row());
        return;
    }
    // Leaving the row being edited posts it; a refused post (its message
    // shown) brings the cursor back. Deferred: the view is mid-change here.
    const int column = current.column();
    const int target = current.row();
    // Row and column are captured by value, because the index passed in may be stale when the
    // timer fires. moveToRow false means the post was refused, and the cursor goes back to the
    // source's row. After a successful move the row is clamped: a target of 5 in a model that now
    // has 5 rows becomes row 4.
    QTimer::singleShot(0, this, [this, target, column] {
        if (m_refusedCell.isValid()) {
            reopenRefusedCell();
        } else if (m_source->moveToRow(target)) {
            const QScopedValueRollback<bool> syncing(m_syncing, true);
            setCurrentIndex(m_model->index(std::min(target, m_model->rowCount() - 1), column));
        } else {
            focusCurrentRow(column);
        }
    });
}

void EditGrid::keyPressEvent(QKeyEvent* event)
{
    // Outside an editor, Enter moves to the next cell like Tab. While an editor is open, Enter
    // falls through to the base class, which commits the editor.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        const QModelIndex next = moveCursor(QAbstractItemView::MoveNext, event->modifiers());
        if (next.isValid())
            setCurrentIndex(next);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace cave::ui
