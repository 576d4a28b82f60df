/*
 * Loads vintage_code.csv from the application folder and shows it in a modal InfoWindow, with
 * either the scores or the keeping codes. The language section is chosen by the column kind.
 */
#include "VintageChartWindow.h"

#include "Globals.h"
#include "InfoWindow.h"
#include "OutsideText.h"
#include "VintageChart.h"

namespace cave::outside {

void showVintageChart(QWidget* owner, VintageColumn column)
{
    const bool scores = column == VintageColumn::Scores;
    const QString section = scores ? QStringLiteral("TF_Notes") : QStringLiteral("TF_Hg");
    const VintageChart chart = VintageChart::load(globals().applicationFolder + QStringLiteral("vintage_code.csv"));
    // The text above the table is empty unless the chart has no rows, in which case it says the
    // file was not found.
    InfoWindow window(owner,
                      formText(section, QStringLiteral("FormTitle"),
                               scores ? QStringLiteral("Vintage scores") : QStringLiteral("Vintage code chart")),
                      chart.rows().isEmpty() ? formText(section, QStringLiteral("NoChart"),
                                                        QStringLiteral("The vintage chart file was not found."))
                                             : QString());
    QStringList headers{formText(section, QStringLiteral("Appellation"), QStringLiteral("Region"))};
    // Years run from newest to oldest to line up with the row lists, which VintageChart fills in
    // the same order.
    for (int year = VintageChart::kNewestYear; year >= VintageChart::kOldestYear; --year)
        headers.append(QString::number(year));
    QList<QStringList> rows;
    for (const VintageChartRow& row : chart.rows())
        rows.append(QStringList{row.appellation} + (scores ? row.scores : row.keepingCodes));
    window.setRows(headers, rows);
    window.exec();
}

} // namespace cave::outside
