// Code 39 bars through libzint: the modules of one symbol (start and stop
// characters included) as bars, each a (start, width) pair in fractions of
// the symbol's width.
#pragma once

#include "ReportExport.h"

#include <QString>

#include <utility>
#include <vector>

namespace cave::report {

struct CAVE_REPORT_EXPORT Code39Symbol {
    bool ok = false;
    QString error;   // libzint's message when not ok
    QString text;    // the data as encoded (upper case)
    int modules = 0; // width in modules
    std::vector<std::pair<double, double>> bars;
};

CAVE_REPORT_EXPORT Code39Symbol encodeCode39(const QString& data);

} // namespace cave::report
