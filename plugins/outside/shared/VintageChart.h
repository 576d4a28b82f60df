// The vintage chart file "vintage_code.csv": one line per region and colour,
// ';'-separated; region code, colour code, appellation, then per year from
// 2008 down to 1985 a score, a keeping code and a second score.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace cave::outside {

struct VintageChartRow {
    int regionCode = 0;
    int colourCode = 0;
    QString appellation;
    QStringList scores;       // "_noteI" per year, newest first
    QStringList keepingCodes; // "_garde" per year, newest first
};

class VintageChart {
  public:
    static constexpr int kNewestYear = 2008;
    static constexpr int kOldestYear = 1985;

    // Reads the file; a missing file gives an empty chart. Lines that are not
    // chart rows (the header line, damaged lines) are skipped.
    static VintageChart load(const QString& path);
    static VintageChart fromText(const QByteArray& text);

    const QList<VintageChartRow>& rows() const { return m_rows; }

  private:
    QList<VintageChartRow> m_rows;
};

} // namespace cave::outside
