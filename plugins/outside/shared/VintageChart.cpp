/*
 * Parses the vintage chart text line by line into rows. Each row holds per-year lists of scores
 * and keeping codes, ordered newest year first.
 */
#include "VintageChart.h"

#include "VintageChartFile.h"

#include <QFile>

namespace cave::outside {

namespace {

// 24 years, 2008 down to 1985 inclusive, so a full line has 3 + 24 * 3 = 75 fields.
constexpr int kYears = VintageChart::kNewestYear - VintageChart::kOldestYear + 1;
constexpr int kFieldsPerYear = 3;

} // namespace

VintageChart VintageChart::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromText(file.readAll());
}

VintageChart VintageChart::fromText(const QByteArray& text)
{
    VintageChart chart;
    for (const QByteArray& line : text.split('\n')) {
        const std::vector<QVariant> values = vintage::parseVintageChartLine(line.trimmed());
        if (values.empty())
            continue;
        VintageChartRow row;
        row.regionCode = values[0].toInt();
        row.colourCode = values[1].toInt();
        row.appellation = values[2].toString().trimmed();
        for (int year = 0; year < kYears; ++year) {
            // Example: year index 1 (2007) reads fields 6 and 7. The third field of each year is
            // not kept.
            const size_t base = 3 + size_t(year) * kFieldsPerYear;
            row.scores.append(values[base].toString().trimmed());
            row.keepingCodes.append(values[base + 1].toString().trimmed());
        }
        chart.m_rows.append(row);
    }
    return chart;
}

} // namespace cave::outside
