// The vintage chart file "vintage_code.csv": one line per region and colour,
// ';'-separated, 75 fields: region key, colour key, region label, then for
// each year from 2008 down to 1985 the score (0 to 20 or "*"), the keeping
// code and a second score. The shipped file starts with a line of field
// names; every line whose two codes are not integers (that line included)
// and every line without exactly 75 fields is skipped, so a damaged line
// never shifts scores into the wrong year.
#pragma once

#include "MemField.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <vector>

namespace cave::memdata {
class MemData;
}

namespace cave::vintage {

inline constexpr int kChartNewestYear = 2008;
inline constexpr int kChartOldestYear = 1985;
inline constexpr int kChartFieldCount = 3 + (kChartNewestYear - kChartOldestYear + 1) * 3;
static_assert(kChartFieldCount == 75);

// Field names of the chart: "hg_code_region", ..., "2008_noteI", "2008_garde",
// "2008_noteD", ..., "1985_noted".
std::vector<memdata::MemField> vintageChartFields();

// The values of one line (region and colour keys as integers, the rest as
// text), or an empty list when the line is not a chart row by the rule above.
std::vector<QVariant> parseVintageChartLine(const QByteArray& line);

// Replaces the table's content with the chart's good lines and opens it;
// a missing file leaves the table closed. Answers the number of rows loaded.
int loadVintageChartFile(const QString& path, memdata::MemData& table);

// Stars of a loaded chart for a region, a colour (below 1: any colour) and a
// vintage; 0 when no row or no column of that year is found.
int chartStars(memdata::MemData& chart, int region, int colour, int year);

// Stars from the chart file itself, loaded for this lookup only; 0 before 1984.
int chartFileStars(const QString& path, int region, int colour, int year);

// Stars for a score of 0 to 20: 19 and up 5, 17 4, 15 3, 13 2, 11 1, else 0.
int starsForScore(int score);

} // namespace cave::vintage
