// Row kinds and item roles that the grid's tree model answers.
#pragma once

#include <Qt>

namespace cave::ui {

enum class RowKind {
    Master = 0,       // one record of the grid's table
    Group = 1,        // a group caption
    GroupFooter = 2,  // summaries of a group
    Level = 3,        // caption of one detail level under a record
    DetailHeader = 4, // column captions of a detail level
    Detail = 5,       // one record of a detail level
};

enum GridRole {
    RowKindRole = Qt::UserRole + 500, // RowKind as int
    RawValueRole,                     // the unformatted value of a cell
    DepthRole,                        // nesting depth of the row
    DetailLevelRole,                  // level index of Level, DetailHeader and Detail rows
    ColumnIdRole,                     // header: the column's id
};

} // namespace cave::ui
