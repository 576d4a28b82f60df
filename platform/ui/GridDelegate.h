// Paints and edits the grid's cells: check boxes, image combos, pictures,
// colour swatches, the owner's custom painters and content styles.
#pragma once

#include "GridRow.h"

#include <QColor>
#include <QHash>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

namespace cave::ui {

class GroupingModel;
struct GridColumn;

struct CellStyle {
    QColor background;
    QColor text;
    bool bold = false;
};

// Draws a record's cell; answers false to let the grid draw it normally.
// The cell's background (and selection) is already drawn.
using CellPainter = std::function<bool(QPainter& painter, const QStyleOptionViewItem& option, const GridRow& row,
                                       const QVariant& value)>;
// The style of a record's cell, or none for the default.
using ContentStyle = std::function<std::optional<CellStyle>(const GridRow& row)>;

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    explicit GridDelegate(GroupingModel* model, QObject* parent = nullptr);

    // `height`: the pixels the painter draws in, so that every record row has room for it.
    void setCellPainter(int column, CellPainter painter, int height = 0);
    bool hasCellPainter(int column) const { return m_painters.contains(column); }
    void setContentStyle(int column, ContentStyle style);
    void setRowStyle(ContentStyle style) { m_rowStyle = std::move(style); }
    void clearHooks();
    void setRowHeight(int pixels) { m_rowHeight = pixels; }
    int rowHeight() const { return m_rowHeight; }
    void setEnterMovesToNextCell(bool on) { m_enterMoves = on; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

  protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool eventFilter(QObject* editor, QEvent* event) override;

  private:
    void paintRecordCell(QPainter* painter, QStyleOptionViewItem& opt, const QModelIndex& index) const;
    void applyStyle(QStyleOptionViewItem& opt, const GridRow& row, int column) const;
    void drawBackground(QPainter* painter, const QStyleOptionViewItem& opt) const;
    void drawPicture(QPainter* painter, const QStyleOptionViewItem& opt, const QVariant& picture,
                     Qt::Alignment alignment) const;
    void drawCheck(QPainter* painter, const QStyleOptionViewItem& opt, bool checked) const;
    // The height the pictures of any record need, so that all record rows are as high.
    int pictureRowHeight() const;

    GroupingModel* m_model;
    QHash<int, CellPainter> m_painters;
    QHash<int, int> m_painterHeights;
    QHash<int, ContentStyle> m_styles;
    ContentStyle m_rowStyle;
    int m_rowHeight = 0;
    bool m_enterMoves = false;
};

} // namespace cave::ui
