// Cell editors of the friends grid: a combo box of the friends' names that
// also takes a new name, a line edit for the comment. Tells when a cell
// editor opens and closes, and lets the form post or cancel the open editor.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>

namespace cave::stockout {

class FriendEditDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    explicit FriendEditDelegate(QObject* parent = nullptr);

    // The names offered, after one empty entry.
    void setNames(const QStringList& names);
    bool isEditing() const { return !m_editor.isNull(); }
    void postEditor();
    void cancelEditor();

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

  signals:
    void editingChanged(bool editing) const;

  private:
    QStringList m_names;
    mutable QPointer<QWidget> m_editor;
};

} // namespace cave::stockout
