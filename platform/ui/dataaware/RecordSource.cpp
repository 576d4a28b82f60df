/*
 * Relays an in-memory table's signals to the editors bound to it, but only while enabled, and
 * decides whether the current row may be put into editing. Row moves, row changes, resets and
 * removals all become one recordChanged. A change of table state first updates the row's
 * action-mark field and is then passed on. Value changes pass through with their field index.
 * While disabled nothing is emitted, and re-enabling sends the current state and a recordChanged
 * so editors catch up with whatever happened meanwhile.
 */
#include "RecordSource.h"

namespace cave::ui::dataaware {

using memdata::DataSetState;

RecordSource::RecordSource(memdata::MemData* table, QObject* parent) : QObject(parent), m_table(table)
{
    // One lambda serves four table signals, so every kind of row change reaches editors as the
    // same recordChanged, and only while enabled.
    const auto record = [this] {
        if (m_enabled)
            emit recordChanged();
    };
    connect(table, &memdata::MemData::currentRowChanged, this, record);
    connect(table, &memdata::MemData::rowChanged, this, record);
    connect(table, &memdata::MemData::resetDone, this, record);
    connect(table, &memdata::MemData::rowRemoved, this, record);
    // State changes go through onTableState rather than straight through, so the mark is written
    // before editors hear of the new state.
    connect(table, &memdata::MemData::stateChanged, this, &RecordSource::onTableState);
    connect(table, &memdata::MemData::valueChanged, this, [this](int field) {
        if (m_enabled)
            emit valueChanged(field);
    });
}

void RecordSource::setEnabled(bool on)
{
    if (m_enabled == on)
        return;
    m_enabled = on;
    // Only on re-enable: editors missed every signal while detached, so they get the table's
    // current state (Inactive once the table is gone) and reread the row. Disabling emits nothing,
    // so editors keep showing the old row.
    if (on) {
        emit stateChanged(m_table ? m_table->state() : DataSetState::Inactive);
        emit recordChanged();
    }
}

bool RecordSource::isEditing() const
{
    return m_table && (m_table->state() == DataSetState::Edit || m_table->state() == DataSetState::Insert);
}

bool RecordSource::beginEdit()
{
    // An edit already under way counts as success even with auto-edit off, so a binding can write
    // into an edit started elsewhere.
    if (isEditing())
        return true;
    if (!m_enabled || !m_autoEdit || !m_table || !m_table->isActive())
        return false;
    // A true from edit() is not enough on its own; the table must really have reached Edit or
    // Insert.
    return m_table->edit() && isEditing();
}

bool RecordSource::acceptsInput() const
{
    // Accepts typing during an edit, or when auto-edit could start one; it does not try edit() to
    // see whether it would succeed.
    return m_enabled && m_table && m_table->isActive() && (isEditing() || m_autoEdit);
}

void RecordSource::keepMark(DataSetState state)
{
    if (m_markField.isEmpty() || !m_table->hasField(m_markField))
        return;
    // Insert always writes "I". Edit writes "U" unless the row is already "I", so an appended row
    // edited again stays an insert. Other states leave the mark alone.
    if (state == DataSetState::Insert)
        m_table->setValue(m_markField, QStringLiteral("I"));
    else if (state == DataSetState::Edit && m_table->value(m_markField).toString() != QLatin1String("I"))
        m_table->setValue(m_markField, QStringLiteral("U"));
}

void RecordSource::onTableState(DataSetState state)
{
    if (!m_enabled)
        return;
    keepMark(state);
    emit stateChanged(state);
    // Browse follows a post or cancel, Inactive a close, and Insert shows a blank new row; each
    // changes the values on display, so editors reread. Edit keeps the same row and values, so it
    // does not trigger a reread.
    if (state == DataSetState::Browse || state == DataSetState::Inactive || state == DataSetState::Insert)
        emit recordChanged();
}

} // namespace cave::ui::dataaware
