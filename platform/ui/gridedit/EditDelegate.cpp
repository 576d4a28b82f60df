/*
 * An item delegate for the record grid: it picks an editor widget by the column's editor kind,
 * fills it from the model's raw value, and writes back only when the user changed something.
 * Combos carry stored values as item data, and colours convert through colourFromValue and
 * colourToValue. Numbers are offered in the program language without grouping so they read back
 * unchanged, and text lines are limited to the field size. Return or Enter in any non-memo editor
 * commits and moves to the next item, while a colour picker commits at each pick. The last editor
 * created is kept in m_editor.
 */
#include "EditDelegate.h"

#include "ParseNumber.h"
#include "ProgramLanguage.h"

#include "ColourPicker.h"
#include "ColourValue.h"
#include "DataSource.h"
#include "RecordEditModel.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

namespace cave::ui {

namespace {

// A memo editor is at least this many text lines tall, whatever the row height.
constexpr int kMemoLines = 5;

// A stored number as the editor offers it: no grouping and no picture, the
// program language's decimal mark, so that it reads back as it was.
QString numberEditText(const QVariant& raw)
{
    if (raw.isNull())
        return QString();
    bool ok = false;
    const double d = raw.toDouble(&ok);
    // A value that does not convert to a number is offered as it stands.
    if (!ok)
        return raw.toString();
    return readingText(d, programLanguage());
}

QComboBox* comboEditor(QWidget* parent, const GridColumn& column)
{
    auto* combo = new QComboBox(parent);
    for (const ComboItem& item : column.items)
        combo->addItem(QIcon(item.picture), item.description, item.value);
    return combo;
}

int textLimit(const RecordEditModel* model, const GridColumn& column)
{
    const memdata::MemData* table = model->source()->table();
    const int field = table->fieldIndex(column.fieldName);
    const int size = field >= 0 ? table->field(field).size : 0;
    // An unknown field or a size of 0 falls back to 32767, the default QLineEdit length limit.
    return size > 0 ? size : 32767;
}

} // namespace

EditDelegate::EditDelegate(RecordEditModel* model, QObject* parent) : QStyledItemDelegate(parent), m_model(model)
{
}

QWidget* EditDelegate::makeEditor(QWidget* parent, const QModelIndex& index) const
{
    const GridColumn& column = m_model->column(index.column());
    switch (column.editor) {
    case EditorKind::Combo:
    case EditorKind::ImageCombo:
        return comboEditor(parent, column);
    case EditorKind::Colour: {
        auto* picker = new ColourPicker(parent);
        // createEditor is const, so the cast is needed to connect to this delegate. Each pick or
        // clear is committed at once, without waiting for the editor to close.
        auto* self = const_cast<EditDelegate*>(this);
        connect(picker, &ColourPicker::colourEdited, self, [self, picker] { emit self->commitData(picker); });
        return picker;
    }
    case EditorKind::Memo:
        return new QPlainTextEdit(parent);
    // These kinds get no editor widget from this delegate, so the view opens none.
    case EditorKind::None:
    case EditorKind::CheckBox:
    case EditorKind::Date:
        return nullptr;
    // Text and Number fall through to the line edit below.
    case EditorKind::Text:
    case EditorKind::Number:
        break;
    }
    auto* line = new QLineEdit(parent);
    if (column.editor == EditorKind::Text)
        line->setMaxLength(textLimit(m_model, column));
    return line;
}

QWidget* EditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // Records the editor most recently created, from within a const method.
    m_editor = makeEditor(parent, index);
    return m_editor;
}

void EditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant raw = index.data(RecordEditModel::RawValueRole);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        int found = -1;
        // Values are compared as strings, so a stored 2 matches item data "2". A null value, or no
        // match, leaves index -1: nothing selected.
        for (int i = 0; i < combo->count() && found < 0; ++i) {
            if (!raw.isNull() && combo->itemData(i).toString() == raw.toString())
                found = i;
        }
        combo->setCurrentIndex(found);
    } else if (auto* picker = qobject_cast<ColourPicker*>(editor)) {
        picker->setColour(colourFromValue(raw));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
        memo->setPlainText(raw.toString());
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(m_model->column(index.column()).editor == EditorKind::Number ? numberEditText(raw)
                                                                                   : raw.toString());
    }
}

void EditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QVariant value;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // With nothing selected there is nothing to write.
        if (combo->currentIndex() < 0)
            return;
        value = combo->currentData();
    } else if (auto* picker = qobject_cast<ColourPicker*>(editor)) {
        // No colour is stored as null.
        value = picker->colour().isValid() ? QVariant(colourToValue(picker->colour())) : QVariant();
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
        value = memo->toPlainText();
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        value = line->text();
    }
    const QVariant raw = index.data(RecordEditModel::RawValueRole);
    const bool numberColumn = m_model->column(index.column()).editor == EditorKind::Number;
    // A cell counts as unchanged if the new value equals the raw value, equals the displayed text,
    // or, for numbers, equals the text numberEditText offered. A number left untouched therefore
    // writes nothing even when its display differs.
    if (raw == value || index.data().toString() == value.toString() ||
        (numberColumn && numberEditText(raw) == value.toString()))
        return; // leaving a cell unchanged does not put its row in edit
    model->setData(index, value, Qt::EditRole);
}

void EditDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    QRect rect = option.rect;
    if (qobject_cast<QPlainTextEdit*>(editor))
        rect.setHeight(std::max(rect.height(), option.fontMetrics.height() * kMemoLines));
    editor->setGeometry(rect);
}

bool EditDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    // Memos are left out so that Enter inserts a new line there.
    if (editor && event->type() == QEvent::KeyPress && !qobject_cast<QPlainTextEdit*>(editor)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
            // The key is consumed so neither the editor nor the view acts on it as well.
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace cave::ui
