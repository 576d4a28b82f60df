/*
 * Links one editor widget to one field of a RecordSource. Source signals drive the display: a
 * record change refreshes the value, a state change updates editability, and a change to this
 * field refreshes it. The binding is the editor's child, so it is deleted with the editor. refresh
 * sets m_refreshing and commit sets m_writing, so that changes caused by the binding itself are
 * not taken as user input or echoed back.
 */
#include "FieldBinding.h"

#include "RecordSource.h"

namespace cave::ui::dataaware {

FieldBinding::FieldBinding(RecordSource* source, const QString& field, QWidget* editor)
    : QObject(editor), m_source(source), m_field(field), m_editor(editor)
{
    connect(source, &RecordSource::recordChanged, this, &FieldBinding::refresh);
    connect(source, &RecordSource::stateChanged, this, &FieldBinding::applyEditable);
    connect(source, &RecordSource::valueChanged, this, [this](int field) {
        memdata::MemData* table = m_source ? m_source->table() : nullptr;
        // Refreshes only for this field, and not while commit is writing, so the editor keeps what
        // the user typed.
        if (!m_writing && table && field == table->fieldIndex(m_field))
            refresh();
    });
}

void FieldBinding::setReadOnly(bool on)
{
    m_readOnly = on;
    applyEditable();
}

QVariant FieldBinding::fieldValue() const
{
    memdata::MemData* table = m_source ? m_source->table() : nullptr;
    if (!table || !table->isActive() || !table->hasField(m_field))
        return QVariant();
    // An empty table shows null unless a row is being edited, for example a new row being
    // inserted.
    if (table->isEmpty() && !m_source->isEditing())
        return QVariant();
    return table->value(m_field);
}

void FieldBinding::refresh()
{
    if (!m_editor)
        return;
    m_refreshing = true;
    showValue(fieldValue());
    m_refreshing = false;
    // Editability is applied after the value, so the editor's state always matches the source's
    // current state.
    applyEditable();
}

void FieldBinding::applyEditable()
{
    if (m_editor)
        setEditable(!m_readOnly && m_source && m_source->acceptsInput());
}

bool FieldBinding::commit(const QVariant& value)
{
    if (m_refreshing || m_readOnly || !m_source)
        return false;
    memdata::MemData* table = m_source->table();
    // When no edit can be started, the stored value is shown again and the editor does not keep
    // unsaved input.
    if (!table || !table->hasField(m_field) || !m_source->beginEdit()) {
        refresh();
        return false;
    }
    m_writing = true;
    table->setValue(m_field, value);
    m_writing = false;
    return true;
}

} // namespace cave::ui::dataaware
