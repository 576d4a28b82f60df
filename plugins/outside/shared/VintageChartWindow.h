// The vintage chart of the program folder in a window: one row per region,
// one column per year.
#pragma once

class QWidget;

namespace cave::outside {

enum class VintageColumn { Scores, KeepingCodes };

void showVintageChart(QWidget* owner, VintageColumn column);

} // namespace cave::outside
