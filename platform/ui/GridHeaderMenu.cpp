/*
 * Builds a header context menu once, from the grid's state at construction. Sorting, grouping and
 * hide actions are added only for a column under the mouse. The column chooser submenu is always
 * added. Expand and collapse appear only while the grid is grouped, and clear filter only while it
 * is filtered. Each action calls a DataGrid slot, or a lambda that captures the grid pointer and
 * the column id by value; nothing is updated after the menu is built.
 */
#include "GridHeaderMenu.h"

#include "DataGrid.h"

namespace cave::ui {

GridHeaderMenu::GridHeaderMenu(DataGrid& grid, const QString& columnId, QWidget* parent)
    : QMenu(parent), m_grid(grid), m_column(columnId)
{
    const GridTexts& t = grid.texts();
    if (!m_column.isEmpty())
        addColumnActions();
    addColumnChooser();
    if (!grid.grouping().isEmpty()) {
        addSeparator();
        addAction(t.expandAll, &grid, &DataGrid::expandAllGroups);
        addAction(t.collapseAll, &grid, &DataGrid::collapseAllGroups);
    }
    if (grid.isFiltered()) {
        addSeparator();
        addAction(t.clearFilter, &grid, &DataGrid::clearFilter);
    }
}

void GridHeaderMenu::addColumnActions()
{
    const GridTexts& t = m_grid.texts();
    const QString id = m_column;
    // The id and the pointer are copied so that the lambdas do not reach back into the menu.
    DataGrid* grid = &m_grid;
    if (grid->isSortingAllowed()) {
        addAction(t.sortAscending, grid, [grid, id] { grid->sortBy(id, Qt::AscendingOrder); });
        addAction(t.sortDescending, grid, [grid, id] { grid->sortBy(id, Qt::DescendingOrder); });
        QAction* clear = addAction(t.clearSorting, grid, &DataGrid::clearSort);
        // Clear sorting stays visible but is disabled while no column is sorted.
        clear->setEnabled(!grid->sortColumn().isEmpty());
        addSeparator();
    }
    // An ungrouped column is appended as the innermost level (with two levels grouped it gets
    // index 2); a grouped one is offered removal, which sets its index to -1.
    if (grid->isGroupingAllowed() && grid->groupIndex(id) < 0)
        addAction(t.groupByColumn, grid, [grid, id] { grid->setGroupIndex(id, int(grid->grouping().size())); });
    else if (grid->isGroupingAllowed())
        addAction(t.removeGrouping, grid, [grid, id] { grid->setGroupIndex(id, -1); });
    if (grid->column(id).customizable)
        addAction(t.hideColumn, grid, [grid, id] { grid->setColumnVisible(id, false); });
    addSeparator();
}

void GridHeaderMenu::addColumnChooser()
{
    QMenu* chooser = addMenu(m_grid.texts().columns);
    DataGrid* grid = &m_grid;
    for (const QString& id : grid->columnOrder()) {
        const GridColumn c = grid->column(id);
        // Columns that are not customizable never appear in the chooser, so they cannot be toggled
        // from it.
        if (!c.customizable)
            continue;
        // A column without a caption is listed by its id.
        QAction* a = chooser->addAction(c.caption.isEmpty() ? id : c.caption);
        a->setCheckable(true);
        // The check state is set before connecting, so the initial state does not trigger
        // setColumnVisible.
        a->setChecked(c.visible);
        connect(a, &QAction::toggled, grid, [grid, id](bool on) { grid->setColumnVisible(id, on); });
    }
}

} // namespace cave::ui
