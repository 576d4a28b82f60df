/*
 * Connects Qt text widgets to a field through FieldBinding. Each binding's showValue puts the
 * field's value into its widget, and setEditable toggles read-only. User edits go to commit, with
 * empty text becoming null. The line edit and the combo listen to textEdited, which Qt emits only
 * for user edits; the memo listens to textChanged, so it must skip changes made while refreshing.
 * The combo's drop-down list is filled lazily, on the first mouse press after construction or
 * after invalidateList. Each constructor ends with refresh so the widget shows the current row at
 * once.
 */
#include "TextBindings.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace cave::ui::dataaware {

namespace {

// An empty text is stored as null, so clearing an editor empties the field instead of storing "".
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

LineEditBinding::LineEditBinding(RecordSource* source, const QString& field, QLineEdit* editor)
    : FieldBinding(source, field, editor), m_edit(editor)
{
    connect(editor, &QLineEdit::textEdited, this, [this](const QString& text) { commit(textOrNull(text)); });
    refresh();
}

void LineEditBinding::showValue(const QVariant& value)
{
    const QString text = value.toString();
    // Comparing first avoids resetting the cursor and selection when the value comes back
    // unchanged, as after the binding's own commit.
    if (m_edit->text() != text)
        m_edit->setText(text);
}

void LineEditBinding::setEditable(bool editable)
{
    m_edit->setReadOnly(!editable);
}

MemoBinding::MemoBinding(RecordSource* source, const QString& field, QPlainTextEdit* editor)
    : FieldBinding(source, field, editor), m_edit(editor)
{
    // textChanged also fires for setPlainText in showValue, so refreshing() keeps that from being
    // written back; nothing is written while the memo is read-only.
    connect(editor, &QPlainTextEdit::textChanged, this, [this] {
        if (!refreshing() && !m_edit->isReadOnly())
            commit(textOrNull(m_edit->toPlainText()));
    });
    refresh();
}

void MemoBinding::showValue(const QVariant& value)
{
    const QString text = value.toString();
    if (m_edit->toPlainText() != text)
        m_edit->setPlainText(text);
}

void MemoBinding::setEditable(bool editable)
{
    m_edit->setReadOnly(!editable);
}

TextComboBinding::TextComboBinding(RecordSource* source, const QString& field, QComboBox* editor,
                                   std::function<QStringList()> fillList)
    : FieldBinding(source, field, editor), m_combo(editor), m_fillList(std::move(fillList))
{
    // Editable is required before lineEdit() is used below, because a non-editable combo has no
    // line edit. NoInsert keeps typed text from being added to the list.
    m_combo->setEditable(true);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    // The filter watches for mouse presses so the list can be filled before the popup opens.
    m_combo->installEventFilter(this);
    connect(m_combo->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { commit(textOrNull(text)); });
    // A pick from the list does not emit textEdited, so textActivated covers it.
    connect(m_combo, &QComboBox::textActivated, this, [this](const QString& text) { commit(textOrNull(text)); });
    refresh();
}

bool TextComboBinding::eventFilter(QObject* watched, QEvent* event)
{
    // The list is filled once per invalidation; the press comes before the popup, so the list is
    // ready when it shows.
    if (watched == m_combo && event->type() == QEvent::MouseButtonPress && !m_listFilled)
        fill();
    return FieldBinding::eventFilter(watched, event);
}

void TextComboBinding::fill()
{
    m_listFilled = true;
    // clear() empties the edit text, so the typed text is saved and restored. With signals
    // blocked, the refill reports no index or text changes.
    const QString text = m_combo->currentText();
    m_combo->blockSignals(true);
    m_combo->clear();
    // Without a fillList the list stays empty.
    if (m_fillList)
        m_combo->addItems(m_fillList());
    m_combo->setEditText(text);
    m_combo->blockSignals(false);
}

void TextComboBinding::showValue(const QVariant& value)
{
    const QString text = value.toString();
    if (m_combo->currentText() != text)
        m_combo->setEditText(text);
}

void TextComboBinding::setEditable(bool editable)
{
    // Besides making the text read-only, the disabled list view keeps items from being picked.
    m_combo->lineEdit()->setReadOnly(!editable);
    m_combo->view()->setEnabled(editable);
}

LabelBinding::LabelBinding(RecordSource* source, const QString& field, QLabel* label, Format format)
    : FieldBinding(source, field, label), m_label(label), m_format(std::move(format))
{
    // A label never writes, so the binding is read-only from the start.
    setReadOnly(true);
    refresh();
}

void LabelBinding::showValue(const QVariant& value)
{
    // Without a format the value's plain toString is shown.
    m_label->setText(m_format ? m_format(value) : value.toString());
}

} // namespace cave::ui::dataaware
