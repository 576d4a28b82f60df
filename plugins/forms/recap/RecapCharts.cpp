#include "RecapCharts.h"

#include "MemData.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QPieSeries>
#include <QValueAxis>

namespace cave::recap {

namespace {
QLineSeries* monthlyLine(const memdata::MemData& rows, const QString& title, double& top)
{
    auto* line = new QLineSeries;
    line->setName(title);
    line->setPointsVisible(true);
    if (!rows.isActive())
        return line;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QDate month(rows.rowValue(r, 0).toInt(), rows.rowValue(r, 1).toInt(), 1);
        const double n = rows.rowValue(r, 2).toDouble();
        line->append(double(month.startOfDay().toMSecsSinceEpoch()), n);
        top = qMax(top, n);
    }
    return line;
}
} // namespace

QChart* monthlyChart(const memdata::MemData& bought, const memdata::MemData& drunk, const QString& boughtTitle,
                     const QString& drunkTitle)
{
    auto* chart = new QChart;
    double top = 1;
    QLineSeries* lines[] = {monthlyLine(bought, boughtTitle, top), monthlyLine(drunk, drunkTitle, top)};
    auto* dates = new QDateTimeAxis;
    dates->setFormat(QStringLiteral("MM/yyyy"));
    dates->setTickCount(6);
    auto* counts = new QValueAxis;
    counts->setRange(0, top);
    counts->applyNiceNumbers();
    counts->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(dates, Qt::AlignBottom);
    chart->addAxis(counts, Qt::AlignLeft);
    qint64 first = 0, last = 0;
    for (QLineSeries* line : lines) {
        chart->addSeries(line);
        line->attachAxis(dates);
        line->attachAxis(counts);
        for (const QPointF& p : line->points()) {
            first = first == 0 ? qint64(p.x()) : qMin(first, qint64(p.x()));
            last = qMax(last, qint64(p.x()));
        }
    }
    if (first > 0) {
        const QDateTime from = QDateTime::fromMSecsSinceEpoch(first).addMonths(-1);
        const QDateTime to = QDateTime::fromMSecsSinceEpoch(last).addMonths(1);
        dates->setRange(from, to);
    }
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

QChart* shareChart(const memdata::MemData& rows, const QString& title, bool pie)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    const int n = rows.isActive() ? rows.recordCount() : 0;
    if (pie) {
        auto* series = new QPieSeries;
        for (int r = 0; r < n; ++r)
            series->append(rows.rowValue(r, 0).toString(), rows.rowValue(r, 1).toDouble());
        series->setLabelsVisible(n <= 12);
        chart->addSeries(series);
        chart->legend()->setAlignment(Qt::AlignRight);
    } else {
        auto* set = new QBarSet(title);
        QStringList labels;
        for (int r = 0; r < n; ++r) {
            *set << rows.rowValue(r, 1).toDouble();
            labels << rows.rowValue(r, 0).toString();
        }
        auto* series = new QBarSeries;
        series->append(set);
        chart->addSeries(series);
        auto* categories = new QBarCategoryAxis;
        categories->append(labels);
        categories->setLabelsAngle(labels.size() > 8 ? -60 : 0);
        auto* counts = new QValueAxis;
        counts->setLabelFormat(QStringLiteral("%d"));
        chart->addAxis(categories, Qt::AlignBottom);
        chart->addAxis(counts, Qt::AlignLeft);
        series->attachAxis(categories);
        series->attachAxis(counts);
        counts->applyNiceNumbers();
        chart->legend()->setAlignment(Qt::AlignBottom);
    }
    chart->legend()->setVisible(true);
    return chart;
}

} // namespace cave::recap
