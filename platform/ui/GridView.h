// The tree view of the grid: records as ordinary rows; group captions and
// detail levels painted across the row, detail rows with their own columns.
#pragma once

#include <QTreeView>

namespace cave::ui {

class GroupingModel;

class GridView : public QTreeView {
    Q_OBJECT
  public:
    explicit GridView(QWidget* parent = nullptr);

    void setGridModel(GroupingModel* model);
    GroupingModel* gridModel() const { return m_model; }

  protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    QRect rowRect(const QStyleOptionViewItem& option) const;
    int indentOf(const QModelIndex& index) const;
    void drawCaptionRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void drawDetailRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    GroupingModel* m_model = nullptr;
};

} // namespace cave::ui
