/*
 * Turns the rows of TDM_Recap's tables into Qt charts. Bought and drunk rows are summed per month
 * number and laid as two bar sets over one unbroken month range, with missing months as zero.
 * Share rows are merged by label into ChartGroup values, which shareChart draws as a pie or as
 * vertical or horizontal bars. neededHeight gives the view's minimum height for each style. Each
 * chart function returns a new QChart that the caller then owns.
 */
#include "RecapCharts.h"

#include "ChartKit.h"
#include "MemData.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QDate>
#include <QHorizontalBarSeries>
#include <QLegendMarker>
#include <QMap>
#include <QPieSeries>
#include <QPieSlice>

namespace cave::recap {

namespace {

// Month number (year * 12 + month - 1) -> bottles.
QMap<int, double> bottlesByMonth(const memdata::MemData& rows)
{
    QMap<int, double> months;
    // An inactive table gives no months, and so an empty chart.
    if (!rows.isActive())
        return months;
    for (int r = 0; r < rows.recordCount(); ++r)
        months[rows.rowValue(r, 0).toInt() * 12 + rows.rowValue(r, 1).toInt() - 1] += rows.rowValue(r, 2).toDouble();
    return months;
}

QDate monthDate(int month)
{
    return QDate(month / 12, month % 12 + 1, 1);
}

// Each month under its bar while they fit, else each year under its months.
QCategoryAxis* monthAxis(int first, int last)
{
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    axis->setStartValue(-0.5);
    const int count = std::max(1, last - first + 1);
    // monthlyChart passes first 0 and last -1 when it has no rows; that gives one blank slot.
    if (last < first) {
        axis->setRange(-0.5, 0.5);
        return axis;
    }
    if (count <= 24) {
        // Each category ends half a step past its bar's index, so each label sits centred under
        // its own bar.
        for (int m = first; m <= last; ++m)
            axis->append(monthDate(m).toString(QStringLiteral("MM/yyyy")), m - first + 0.5);
        axis->setLabelsAngle(count > 8 ? -90 : 0);
    } else {
        for (int m = first; m <= last; ++m)
            if (m == last || (m + 1) % 12 == 0)
                axis->append(QString::number(m / 12), m - first + 0.5);
        axis->setLabelsAngle(count > 6 * 12 ? -90 : 0);
    }
    axis->setRange(-0.5, count - 0.5);
    return axis;
}

} // namespace

QList<ChartGroup> chartGroups(const memdata::MemData& rows, const QString& noneText)
{
    QList<ChartGroup> groups;
    const int n = rows.isActive() ? rows.recordCount() : 0;
    for (int r = 0; r < n; ++r) {
        QString label = rows.rowValue(r, 0).toString().trimmed();
        if (label.isEmpty())
            label = noneText;
        const double bottles = rows.rowValue(r, 1).toDouble();
        const auto same =
            std::find_if(groups.begin(), groups.end(), [&](const ChartGroup& g) { return g.label == label; });
        if (same != groups.end())
            same->bottles += bottles;
        else
            groups << ChartGroup{label, bottles};
    }
    return groups;
}

QChart* monthlyChart(const memdata::MemData& bought, const memdata::MemData& drunk, const QString& boughtTitle,
                     const QString& drunkTitle)
{
    auto* chart = new QChart;
    const QMap<int, double> in = bottlesByMonth(bought);
    const QMap<int, double> out = bottlesByMonth(drunk);
    auto* series = new QBarSeries;
    series->setBarWidth(0.9);
    QBarSet* sets[] = {new QBarSet(boughtTitle), new QBarSet(drunkTitle)};
    sets[0]->setColor(QColor(0x2e, 0x7d, 0x32));
    sets[1]->setColor(QColor(0xb7, 0x1c, 0x1c));
    for (QBarSet* set : sets) {
        set->setBorderColor(set->color());
        series->append(set);
    }
    double top = 0;
    int first = 0, last = -1;
    // With both maps empty, first 0 and last -1 leave the loop below empty.
    if (!in.isEmpty() || !out.isEmpty()) {
        first = std::min(in.isEmpty() ? INT_MAX : in.firstKey(), out.isEmpty() ? INT_MAX : out.firstKey());
        last = std::max(in.isEmpty() ? INT_MIN : in.lastKey(), out.isEmpty() ? INT_MIN : out.lastKey());
    }
    for (int m = first; m <= last; ++m) {
        *sets[0] << in.value(m);
        *sets[1] << out.value(m);
        top = std::max({top, in.value(m), out.value(m)});
    }
    chart->addSeries(series);
    QCategoryAxis* months = monthAxis(first, last);
    QValueAxis* counts = forms::countAxis(top);
    chart->addAxis(months, Qt::AlignBottom);
    chart->addAxis(counts, Qt::AlignLeft);
    series->attachAxis(months);
    series->attachAxis(counts);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

namespace {

QChart* pieChart(QChart* chart, const QList<ChartGroup>& groups)
{
    double total = 0;
    for (const ChartGroup& g : groups)
        total += g.bottles;
    auto* series = new QPieSeries;
    const QList<QColor> colours = forms::distinctColours(int(groups.size()));
    QStringList legend;
    for (int i = 0; i < groups.size(); ++i) {
        // The percentage is rounded: 3 of 40 bottles is 7.5 and shows 8 %. With a total of 0 every
        // slice shows 0 %.
        const int percent = total > 0 ? qRound(groups[i].bottles / total * 100) : 0;
        QPieSlice* slice = series->append(QStringLiteral("%1 %").arg(percent), groups[i].bottles);
        slice->setColor(colours[i]);
        slice->setBorderColor(Qt::white);
        // Smaller slices leave their share to the legend: their labels would overlap.
        slice->setLabelVisible(percent >= 6);
        slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
        legend << QStringLiteral("%1: %2").arg(groups[i].label).arg(groups[i].bottles);
    }
    series->setPieSize(0.85);
    chart->addSeries(series);
    // The legend names each slice with its bottles.
    const QList<QLegendMarker*> markers = chart->legend()->markers(series);
    for (int i = 0; i < markers.size() && i < legend.size(); ++i)
        markers[i]->setLabel(legend[i]);
    chart->legend()->setAlignment(Qt::AlignRight);
    return chart;
}

QChart* barChart(QChart* chart, const QList<ChartGroup>& groups, const QString& title, bool horizontal)
{
    auto* set = new QBarSet(title);
    set->setColor(forms::distinctColours(1).first());
    set->setLabelColor(Qt::black);
    QStringList labels;
    double top = 0;
    // Horizontal bars stand from the bottom up: the first group goes last.
    for (int i = 0; i < groups.size(); ++i) {
        // Example: groups A, B, C go in as C, B, A, so that A ends up at the top.
        const ChartGroup& g = horizontal ? groups[groups.size() - 1 - i] : groups[i];
        *set << g.bottles;
        labels << g.label;
        top = std::max(top, g.bottles);
    }
    QAbstractBarSeries* series = horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                            : static_cast<QAbstractBarSeries*>(new QBarSeries);
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    categories->append(labels);
    if (!horizontal)
        categories->setLabelsAngle(labels.size() > 10 ? -90 : 0);
    // The axis reaches 10 % above the tallest bar, which leaves room for the value labels drawn
    // past its end.
    QValueAxis* counts = forms::countAxis(top * 1.1);
    chart->addAxis(categories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(counts, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(categories);
    series->attachAxis(counts);
    chart->legend()->setVisible(false);
    return chart;
}

} // namespace

QChart* shareChart(const QList<ChartGroup>& groups, const QString& title, ShareStyle style)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->legend()->setVisible(true);
    if (style == ShareStyle::Pie)
        return pieChart(chart, groups);
    return barChart(chart, groups, title, style == ShareStyle::HorizontalBars);
}

int neededHeight(int groups, ShareStyle style, int lineHeight)
{
    // Title, axis and margins, then one line per group in the legend or beside its bar.
    switch (style) {
    case ShareStyle::Pie:
        // Example: 10 groups with a 16-pixel line need 120 + 10 * 22 = 340 pixels.
        return 120 + groups * (lineHeight + 6);
    case ShareStyle::HorizontalBars:
        return 120 + groups * (lineHeight + 10);
    case ShareStyle::Bars:
        break;
    }
    // Vertical bars ask for no height, so the chart fills its area.
    return 0;
}

} // namespace cave::recap
