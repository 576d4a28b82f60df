#include "VintageChart.h"

#include <QFile>

namespace cave::outside {

namespace {

constexpr int kYears = VintageChart::kNewestYear - VintageChart::kOldestYear + 1;
constexpr int kFieldsPerYear = 3;

QString fieldAt(const QStringList& fields, qsizetype i)
{
    return i < fields.size() ? fields[i].trimmed() : QString();
}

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
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char(';'));
        bool isNumber = false;
        VintageChartRow row;
        row.regionCode = fieldAt(fields, 0).toInt(&isNumber);
        if (!isNumber)
            continue;
        row.colourCode = fieldAt(fields, 1).toInt();
        row.appellation = fieldAt(fields, 2);
        for (int year = 0; year < kYears; ++year) {
            const qsizetype base = 3 + year * kFieldsPerYear;
            row.scores.append(fieldAt(fields, base));
            row.keepingCodes.append(fieldAt(fields, base + 1));
        }
        chart.m_rows.append(row);
    }
    return chart;
}

} // namespace cave::outside
