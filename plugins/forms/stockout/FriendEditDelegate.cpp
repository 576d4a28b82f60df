/*
 * Supplies the cell editors of the friends grid and tracks the single open editor in m_editor.
 * Because m_editor is a QPointer, it clears itself if the widget is deleted. editingChanged(true)
 * is emitted when an editor is created and (false) when one is destroyed. The name column gets an
 * editable combo whose text, not its index, is read and written, so a name missing from the list
 * is kept as typed. postEditor and cancelEditor work through the view's standard commitData and
 * closeEditor signals.
 */
#include "FriendEditDelegate.h"

#include "FriendsModel.h"

#include <QComboBox>
#include <QLineEdit>

namespace cave::stockout {

FriendEditDelegate::FriendEditDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
}

void FriendEditDelegate::setNames(const QStringList& names)
{
    // The leading empty entry lets the user choose no name: {"Anne", "Paul"} becomes {"", "Anne",
    // "Paul"}.
    m_names = QStringList{QString()} + names;
}

void FriendEditDelegate::postEditor()
{
    // Nothing happens when no editor is open.
    if (QWidget* editor = m_editor) {
        // Committed before closing, so the typed text reaches setModelData first.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void FriendEditDelegate::cancelEditor()
{
    // Closes without committing; the model keeps its previous text.
    if (QWidget* editor = m_editor)
        emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

QWidget* FriendEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    QWidget* editor = nullptr;
    if (index.column() == FriendsModel::NameColumn) {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("FriendNameEditor"));
        combo->setEditable(true);
        // Typed names stay in the cell and are not added to the combo's list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(m_names);
        editor = combo;
    } else {
        editor = QStyledItemDelegate::createEditor(parent, option, index);
        editor->setObjectName(QStringLiteral("FriendCommentEditor"));
    }
    // Allowed in a const method because m_editor is mutable.
    m_editor = editor;
    emit editingChanged(true);
    return editor;
}

void FriendEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // setCurrentText shows the stored name even when it is not among the items.
        combo->setCurrentText(index.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void FriendEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void FriendEditDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    // Only the tracked editor clears the pointer.
    if (editor == m_editor)
        m_editor.clear();
    QStyledItemDelegate::destroyEditor(editor, index);
    // Emitted after every destroy, which FriendsGroup uses to return to browse mode.
    emit editingChanged(false);
}

} // namespace cave::stockout
