// The cells of a grid's columns as its filters compare them: each column is
// read, formatted and folded once, the first time a filter needs it, and
// kept while its rows, its description, the locale and the program
// language stay the same, so that a key typed into the filter row folds no
// text. The owner tells it when rows change.
#pragma once

#include "ColumnFilter.h"
#include "GridColumn.h"

#include <QHash>
#include <QString>

#include <vector>

namespace cave::ui {

class FieldMap;

class FilterCells {
  public:
    // Forgets those of `columns` (by source column) whose description,
    // locale or language changed since their cells were made.
    void forgetChanged(const QHash<int, GridColumn>& columns);
    // The cells of `column`, read from `sourceColumn` of `map`; made on first use.
    const std::vector<FilterCell>& of(const GridColumn& column, int sourceColumn, const FieldMap& map);
    // Rows `first` to `last` of source columns `left` to `right` changed.
    void update(int first, int last, int left, int right, const FieldMap& map);
    void clear() { m_columns.clear(); }

  private:
    struct Column {
        QString key;
        GridColumn column;
        std::vector<FilterCell> cells;
    };

    QHash<int, Column> m_columns; // by source column
};

} // namespace cave::ui
