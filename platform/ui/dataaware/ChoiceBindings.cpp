/*
 * Binds a combo box, a check box and a date editor to record fields through FieldBinding.
 * LookupBinding refills its combo from another MemData table whenever that table resets, gains or
 * loses a row. Item 0 is always a blank entry, and each other item carries its row's key. Choosing
 * an item commits the key, or the cleared value for the blank item, and emits chosen only when the
 * commit succeeds. CheckBinding stores one of two given values when clicked. DateBinding writes
 * each date change that did not come from a refresh.
 */
#include "ChoiceBindings.h"

#include "DateEdit.h"
#include "MemData.h"

#include <QCheckBox>
#include <QComboBox>

namespace cave::ui::dataaware {

namespace {

bool sameKey(const QVariant& a, const QVariant& b)
{
    // Keys compare as integers, so "12" and 12 match. A null on either side never matches, so the
    // blank item is never selected by key.
    return !a.isNull() && !b.isNull() && a.toLongLong() == b.toLongLong();
}

} // namespace

LookupBinding::LookupBinding(RecordSource* source, const QString& field, QComboBox* editor, memdata::MemData* list,
                             const QString& keyField, const QString& displayField)
    : FieldBinding(source, field, editor), m_combo(editor), m_list(list), m_keyField(keyField),
      m_displayField(displayField)
{
    connect(list, &memdata::MemData::resetDone, this, &LookupBinding::fill);
    connect(list, &memdata::MemData::rowInserted, this, &LookupBinding::fill);
    connect(list, &memdata::MemData::rowRemoved, this, &LookupBinding::fill);
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        // The blank item reports key 0 through chosen, but commit stores m_cleared, which is null
        // unless set.
        const QVariant key = index > 0 ? m_combo->itemData(index) : QVariant(0);
        if (commit(index > 0 ? key : m_cleared))
            emit chosen(key);
    });
    fill();
}

void LookupBinding::fill()
{
    // Signals are blocked so that clearing and refilling the combo fire no index-change signals.
    const bool blocked = m_combo->blockSignals(true);
    m_combo->clear();
    m_combo->addItem(QString(), QVariant());
    // A closed list, or one lacking either field, leaves only the blank item.
    if (m_list->isActive() && m_list->hasField(m_keyField) && m_list->hasField(m_displayField)) {
        const int key = m_list->fieldIndex(m_keyField);
        const int display = m_list->fieldIndex(m_displayField);
        for (int row = 0; row < m_list->recordCount(); ++row)
            m_combo->addItem(m_list->rowValue(row, display).toString().trimmed(), m_list->rowValue(row, key));
    }
    m_combo->blockSignals(blocked);
    // Reselects the item for the field's current value among the new items.
    refresh();
}

QString LookupBinding::displayText() const
{
    return m_combo->currentIndex() > 0 ? m_combo->currentText() : QString();
}

void LookupBinding::showValue(const QVariant& value)
{
    int found = 0;
    // Takes the first item whose key matches. Without a match, index 0 stays selected and the
    // combo shows blank, for example for key 0 or a key missing from the list.
    for (int i = 1; i < m_combo->count() && found == 0; ++i) {
        if (sameKey(m_combo->itemData(i), value))
            found = i;
    }
    m_combo->setCurrentIndex(found);
}

void LookupBinding::setEditable(bool editable)
{
    m_combo->setEnabled(editable);
}

CheckBinding::CheckBinding(RecordSource* source, const QString& field, QCheckBox* editor, QVariant checkedValue,
                           QVariant uncheckedValue)
    : FieldBinding(source, field, editor), m_box(editor), m_checked(std::move(checkedValue)),
      m_unchecked(std::move(uncheckedValue))
{
    // clicked fires only for user clicks, so setChecked in showValue writes nothing back.
    connect(editor, &QCheckBox::clicked, this, [this](bool on) { commit(on ? m_checked : m_unchecked); });
    refresh();
}

void CheckBinding::showValue(const QVariant& value)
{
    // Compares as trimmed text, so a stored "Y " counts as checked for "Y". Any other value,
    // including null, shows unchecked.
    m_box->setChecked(!value.isNull() && value.toString().trimmed() == m_checked.toString());
}

void CheckBinding::setEditable(bool editable)
{
    m_box->setEnabled(editable);
}

DateBinding::DateBinding(RecordSource* source, const QString& field, DateEdit* editor)
    : FieldBinding(source, field, editor), m_edit(editor)
{
    connect(editor, &QDateEdit::dateChanged, this, [this] {
        // setValue in showValue also emits dateChanged. Without this check, every refresh would
        // write the shown date back into the row.
        if (!refreshing())
            commit(m_edit->value() ? QVariant(*m_edit->value()) : QVariant());
    });
    refresh();
}

void DateBinding::showValue(const QVariant& value)
{
    m_edit->setValue(value.toDate());
}

void DateBinding::setEditable(bool editable)
{
    m_edit->setReadOnly(!editable);
}

} // namespace cave::ui::dataaware
