/*
 * Wraps a table's edit cycle for a grid. Each command checks that the table exists, is active and
 * is in a fitting state before calling it. checkState then compares with the last state seen and
 * emits stateChanged only on a real change, so refused or repeated commands announce nothing. Grid
 * rows map to table rows, plus one pending row in Insert, and values on the editing row come from
 * the edit buffer. moveToRow posts a pending edit before moving, so the cursor leaves a row only
 * once its edit is accepted.
 */
#include "DataSource.h"

namespace cave::ui {

using memdata::DataSetState;

// The table must not be null here. Seeding m_lastState from it means the first checkState fires
// only on a real change.
DataSource::DataSource(memdata::MemData* table, QObject* parent)
    : QObject(parent), m_table(table), m_lastState(table->state())
{
    // Loading and closing the table change its state behind our back.
    connect(table, &memdata::MemData::resetDone, this, &DataSource::checkState);
}

DataSetState DataSource::state() const
{
    return m_table ? m_table->state() : DataSetState::Inactive;
}

bool DataSource::isEditing() const
{
    const DataSetState s = state();
    return s == DataSetState::Edit || s == DataSetState::Insert;
}

int DataSource::editingRow() const
{
    switch (state()) {
    case DataSetState::Edit:
        return m_table->currentRow();
    case DataSetState::Insert:
        // The new row is shown after the stored ones: with 3 stored rows it is grid row 3.
        return m_table->recordCount();
    default:
        return -1;
    }
}

int DataSource::rowCount() const
{
    if (!m_table || !m_table->isActive())
        return 0;
    // With 3 stored rows in Insert, the grid shows 4.
    return m_table->recordCount() + (state() == DataSetState::Insert ? 1 : 0);
}

QVariant DataSource::rowValue(int row, int field) const
{
    if (row == editingRow())
        return m_table->value(field);
    return m_table->rowValue(row, field);
}

bool DataSource::append()
{
    if (!m_table || !m_table->isActive() || isEditing())
        return false;
    const bool ok = m_table->append();
    checkState();
    return ok;
}

bool DataSource::edit(int row)
{
    if (!m_table || !m_table->isActive() || state() == DataSetState::Insert)
        return false;
    if (row >= 0 && !moveToRow(row))
        return false;
    // An empty table has no row to put in edit.
    if (m_table->isEmpty())
        return false;
    const bool ok = m_table->edit();
    checkState();
    return ok;
}

bool DataSource::post()
{
    if (!isEditing())
        return false;
    const bool ok = m_table->post();
    checkState();
    return ok;
}

void DataSource::cancel()
{
    if (!isEditing())
        return;
    m_table->cancel();
    checkState();
}

bool DataSource::deleteRecord()
{
    if (!m_table || !m_table->isActive() || isEditing() || m_table->isEmpty())
        return false;
    const bool ok = m_table->deleteRecord();
    checkState();
    return ok;
}

bool DataSource::moveToRow(int row)
{
    if (!m_table || !m_table->isActive() || row < 0)
        return false;
    // Staying on the row being edited keeps its edit open instead of posting it.
    if (row == editingRow())
        return true;
    if (isEditing() && !post())
        return false;
    // Rows past the stored ones, such as the pending insert row, cannot be made current.
    if (row >= m_table->recordCount())
        return false;
    // setRecNo counts from 1, so grid row 0 is record 1.
    m_table->setRecNo(row + 1);
    return true;
}

bool DataSource::setValue(int row, int field, const QVariant& value)
{
    // When browsing, or editing another row, edit(row) posts that edit, moves, and starts editing
    // here.
    if (row != editingRow() && !edit(row))
        return false;
    // On failure no valueChanged is emitted, and the row stays in edit.
    try {
        m_table->setValue(field, value);
    } catch (const memdata::MemDataError&) {
        return false; // a value the field cannot hold: the buffer keeps the old one
    }
    emit valueChanged(row, field);
    return true;
}

void DataSource::checkState()
{
    const DataSetState now = state();
    if (now == m_lastState)
        return;
    m_lastState = now;
    emit stateChanged(now);
}

} // namespace cave::ui
