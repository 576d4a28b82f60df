// Cell editors of an editable grid, chosen by the column's editor kind:
// text, number, drop-down (with pictures), colour picker and memo. Check
// boxes toggle in place without an editor.
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

#include <optional>

namespace cave::ui {

class RecordEditModel;

class EditDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    explicit EditDelegate(RecordEditModel* model, QObject* parent = nullptr);

    // The editor open at the moment, if any.
    QWidget* openEditor() const { return m_editor; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    QWidget* makeEditor(QWidget* parent, const QModelIndex& index) const;

    RecordEditModel* m_model;
    mutable QPointer<QWidget> m_editor;
};

} // namespace cave::ui
