// The context menu of a grid's column header: sorting, grouping, hiding
// and the column chooser (quick customisation).
#pragma once

#include <QMenu>

namespace cave::ui {

class DataGrid;

class GridHeaderMenu : public QMenu {
    Q_OBJECT
  public:
    // columnId: the column under the mouse, empty when none.
    GridHeaderMenu(DataGrid& grid, const QString& columnId, QWidget* parent = nullptr);

  private:
    void addColumnActions();
    void addColumnChooser();

    DataGrid& m_grid;
    QString m_column;
};

} // namespace cave::ui
