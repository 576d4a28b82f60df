/*
 * A tree view of the grid's grouping model. It paints group and level caption rows as full-width
 * bands, and detail header and detail rows as cells laid out from the model's column list for that
 * row, leaving record and footer rows to QTreeView. A row spans the wider of the header and the
 * viewport and moves with the horizontal scroll. Indentation follows the model's depth.
 * setGridModel must be used instead of setModel alone, because m_model supplies depth, row columns
 * and field values.
 */
#include "GridView.h"

#include "GridColumn.h"
#include "GridRoles.h"
#include "GroupingModel.h"
#include "ValueFormat.h"

#include <QHeaderView>
#include <QPainter>

namespace cave::ui {

namespace {

constexpr int kCellPadding = 3;

} // namespace

GridView::GridView(QWidget* parent) : QTreeView(parent)
{
    // Single whole-row selection with no editing; double-click does not expand.
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setExpandsOnDoubleClick(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setRootIsDecorated(false);
    setIndentation(16);
    // Every row is taken to have the same height.
    setUniformRowHeights(true);
    header()->setSectionsMovable(true);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
}

void GridView::setGridModel(GroupingModel* model)
{
    m_model = model;
    setModel(model);
}

QRect GridView::rowRect(const QStyleOptionViewItem& option) const
{
    // The negative offset makes the band scroll with the columns.
    const int left = -horizontalOffset();
    // When the columns are narrower than the viewport, the band still reaches its right edge.
    const int width = std::max(header()->length(), viewport()->width());
    return QRect(left, option.rect.top(), width, option.rect.height());
}

int GridView::indentOf(const QModelIndex& index) const
{
    const int depth = m_model ? m_model->depth(index) : 0;
    // Depth times indentation, plus one step when the root is decorated: depth 2 at 16 gives 32.
    return indentation() * (depth + (rootIsDecorated() ? 1 : 0));
}

void GridView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // RowKindRole holds the kind as an int.
    const auto kind = RowKind(index.data(RowKindRole).toInt());
    switch (kind) {
    case RowKind::Group:
    case RowKind::Level:
        drawCaptionRow(painter, option, index);
        return;
    case RowKind::DetailHeader:
    case RowKind::Detail:
        drawDetailRow(painter, option, index);
        return;
    default:
        QTreeView::drawRow(painter, option, index);
    }
}

void GridView::drawCaptionRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect row = rowRect(option);
    const int indent = indentOf(index);
    const bool group = RowKind(index.data(RowKindRole).toInt()) == RowKind::Group;
    const bool current = selectionModel() && selectionModel()->isSelected(index);
    painter->fillRect(row, current ? option.palette.highlight() : option.palette.button());
    drawBranches(painter, QRect(row.left(), row.top(), indent, row.height()), index);
    QFont font = option.font;
    // Group captions are bold, level captions italic.
    font.setBold(group);
    font.setItalic(!group);
    painter->setFont(font);
    painter->setPen(option.palette.color(current ? QPalette::HighlightedText : QPalette::ButtonText));
    const QRect text = row.adjusted(indent + kCellPadding, 0, -kCellPadding, 0);
    painter->drawText(
        text, Qt::AlignLeft | Qt::AlignVCenter,
        option.fontMetrics.elidedText(index.siblingAtColumn(0).data().toString(), Qt::ElideRight, text.width()));
}

void GridView::drawDetailRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QList<GridColumn>* columns = m_model ? m_model->rowColumns(index) : nullptr;
    // Without a model or a column list for the row, the row is left blank.
    if (!columns)
        return;
    const QRect row = rowRect(option);
    const bool header = RowKind(index.data(RowKindRole).toInt()) == RowKind::DetailHeader;
    // Detail headers are never drawn as selected.
    const bool selected = !header && selectionModel() && selectionModel()->isSelected(index);
    painter->fillRect(row, option.palette.base());
    int x = row.left() + indentOf(index);
    QFont font = option.font;
    font.setBold(header);
    painter->setFont(font);
    for (int c = 0; c < columns->size(); ++c) {
        const GridColumn& col = columns->at(c);
        // Hidden columns take no space; cells follow the list order, not the header's moved
        // sections.
        if (!col.visible)
            continue;
        const QRect cell(x, row.top(), col.width, row.height());
        x += col.width;
        painter->fillRect(cell, header ? option.palette.button()
                                       : (selected ? option.palette.highlight() : option.palette.base()));
        painter->setPen(option.palette.color(QPalette::Mid));
        // The border is drawn one pixel inside the cell's right and bottom edges, so it stays
        // within the cell.
        painter->drawRect(cell.adjusted(0, 0, -1, -1));
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText
                                                      : (header ? QPalette::ButtonText : QPalette::Text)));
        const QRect text = cell.adjusted(kCellPadding, 0, -kCellPadding, 0);
        // Headers are centred; values keep only the horizontal part of the column's alignment and
        // are always centred vertically.
        const Qt::Alignment align = header ? Qt::AlignCenter : (col.alignment & Qt::AlignHorizontal_Mask);
        // Values are fetched from the model by field name and formatted by cellText for that
        // column.
        const QString shown = header ? col.caption : cellText(col, m_model->fieldValue(index, col.fieldName));
        painter->drawText(text, align | Qt::AlignVCenter,
                          option.fontMetrics.elidedText(shown, Qt::ElideRight, text.width()));
    }
}

} // namespace cave::ui
