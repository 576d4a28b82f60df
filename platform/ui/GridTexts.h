// The grid's own user-interface texts; English until the owner sets its
// translations.
#pragma once

#include <QString>

namespace cave::ui {

struct GridTexts {
    QString filterRowHint = QStringLiteral("Click here to define a filter");
    QString groupPanelHint = QStringLiteral("Group with a column header's menu");
    QString sortAscending = QStringLiteral("Sort Ascending");
    QString sortDescending = QStringLiteral("Sort Descending");
    QString clearSorting = QStringLiteral("Clear Sorting");
    QString groupByColumn = QStringLiteral("Group By This Column");
    QString removeGrouping = QStringLiteral("Remove From Grouping");
    QString hideColumn = QStringLiteral("Remove This Column");
    QString columns = QStringLiteral("Columns");
    QString clearFilter = QStringLiteral("Clear Filter");
    QString expandAll = QStringLiteral("Full Expand");
    QString collapseAll = QStringLiteral("Full Collapse");
    QString emptyValue = QStringLiteral("(empty)"); // a group of rows without a value
    // A number typed into the filter row that reads two ways: the text, then its readings.
    QString numberTwoReadings = QStringLiteral("'%1' reads two ways: %2 or %3.");
};

} // namespace cave::ui
