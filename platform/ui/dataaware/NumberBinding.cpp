/*
 * Reads a number from a line edit when editing finishes or Enter is pressed; both may fire for one
 * entry. Text left unchanged from the last shown value is ignored. Otherwise fitNumber checks the
 * text against the column. A refused text stays in the editor and is reported once per distinct
 * text. An accepted value is committed only if it differs from the stored one, and the editor is
 * then refreshed to the formatted value.
 */
#include "NumberBinding.h"

#include <QLineEdit>
#include <QLocale>

namespace cave::ui::dataaware {

NumberBinding::NumberBinding(RecordSource* source, const QString& field, QLineEdit* editor, const NumberColumn& column,
                             int decimals)
    : FieldBinding(source, field, editor), m_edit(editor), m_decimals(column.whole ? 0 : decimals), m_column(column)
{
    m_edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(editor, &QLineEdit::editingFinished, this, &NumberBinding::finishEditing);
    connect(editor, &QLineEdit::returnPressed, this, &NumberBinding::finishEditing);
    refresh();
}

void NumberBinding::finishEditing()
{
    if (m_edit->isReadOnly())
        return;
    const QString text = m_edit->text().trimmed();
    // Leaving the field untouched keeps the stored value, even one shown
    // rounded; a refused text left as it was is not refused twice.
    if (text == m_shown.trimmed()) {
        m_refused = false;
        return;
    }
    // Enter followed by leaving the field would otherwise report the same refused text twice.
    if (m_refused && text == m_refusedText)
        return;
    const NumberFit fit = fitNumber(text, m_column);
    if (!fit.ok()) {
        m_refused = true;
        m_refusedText = text;
        emit refused(text, fit.refusal);
        return;
    }
    m_refused = false;
    const QVariant stored = fieldValue();
    // Commits only if nullness or the number changes. Typing "2.5" over a stored 2.5 shown as
    // "2.50" writes nothing; refresh just shows "2.50" again.
    if (fit.value.isNull() != stored.isNull() || (!stored.isNull() && stored.toDouble() != fit.value.toDouble()))
        commit(fit.value);
    refresh();
}

void NumberBinding::showValue(const QVariant& value)
{
    // Showing a stored value replaces any refused text, so the refused flag is cleared.
    m_refused = false;
    if (value.isNull() || value.toString().isEmpty()) {
        m_edit->clear();
    } else if (m_column.whole) {
        // Whole numbers are shown without locale grouping.
        m_edit->setText(QString::number(value.toLongLong()));
    } else {
        const double number = value.toDouble();
        m_edit->setText(m_edit->locale().toString(
            number, 'f', decimalsToShow(number, m_decimals, qMax(m_decimals, m_column.scale))));
    }
    m_shown = m_edit->text();
}

void NumberBinding::setEditable(bool editable)
{
    m_edit->setReadOnly(!editable);
}

} // namespace cave::ui::dataaware
