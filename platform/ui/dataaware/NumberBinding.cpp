#include "NumberBinding.h"

#include "ParseNumber.h"

#include <QLineEdit>
#include <QLocale>

namespace cave::ui::dataaware {

NumberBinding::NumberBinding(RecordSource* source, const QString& field, QLineEdit* editor, int decimals)
    : FieldBinding(source, field, editor), m_edit(editor), m_decimals(decimals)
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
    const QVariant stored = fieldValue();
    if (text.isEmpty()) {
        if (!stored.isNull())
            commit(QVariant());
        return;
    }
    const std::optional<double> number = parseNumber(text, m_edit->locale());
    if (!number || (m_minimum && *number < *m_minimum)) {
        refresh();
        return;
    }
    const QVariant value = m_decimals == 0 ? QVariant(qRound64(*number)) : QVariant(*number);
    if (stored.isNull() || stored.toDouble() != *number)
        commit(value);
    refresh();
}

void NumberBinding::showValue(const QVariant& value)
{
    if (value.isNull() || value.toString().isEmpty()) {
        m_edit->clear();
        return;
    }
    m_edit->setText(m_decimals == 0 ? QString::number(value.toLongLong())
                                    : m_edit->locale().toString(value.toDouble(), 'f', m_decimals));
}

void NumberBinding::setEditable(bool editable)
{
    m_edit->setReadOnly(!editable);
}

} // namespace cave::ui::dataaware
