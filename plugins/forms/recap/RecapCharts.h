// The summary's charts built from its tables: bottles bought and drunk per
// month as two lines over a date axis, and bottles by one column as a pie
// or as bars; each with its axes and legend.
#pragma once

#include <QString>

class QChart;

namespace cave::memdata {
class MemData;
}

namespace cave::recap {

QChart* monthlyChart(const memdata::MemData& bought, const memdata::MemData& drunk, const QString& boughtTitle,
                     const QString& drunkTitle);
QChart* shareChart(const memdata::MemData& rows, const QString& title, bool pie);

} // namespace cave::recap
