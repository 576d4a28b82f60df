// The summary's charts built from its tables: bottles bought and drunk as
// bars per month (an empty month is a zero), and bottles by one column as
// a pie with a legend, or as bars with every label whole.
#pragma once

#include <QList>
#include <QString>

class QChart;

namespace cave::memdata {
class MemData;
}

namespace cave::recap {

// One group of the chart: the label shown and its bottles.
struct ChartGroup {
    QString label;
    double bottles = 0;
};

// The groups of rows (label, sum) in their order. An empty label shows as
// `noneText`; groups showing the same label are one, where it first stands.
QList<ChartGroup> chartGroups(const memdata::MemData& rows, const QString& noneText);

// Rows of (year, month, bottles) for each table, in month order.
QChart* monthlyChart(const memdata::MemData& bought, const memdata::MemData& drunk, const QString& boughtTitle,
                     const QString& drunkTitle);

enum class ShareStyle {
    Pie,            // slices of distinct colours, percentages on the larger ones, all in the legend
    HorizontalBars, // labels beside the bars, the first group on top (long names)
    Bars,           // labels under the bars, in the groups' order (years)
};
QChart* shareChart(const QList<ChartGroup>& groups, const QString& title, ShareStyle style);
// The height at which every label of such a chart shows whole, with text
// lines `lineHeight` high; 0 when any height does.
int neededHeight(int groups, ShareStyle style, int lineHeight);

} // namespace cave::recap
