// The automatic star score of the loaded wines from the vintage chart.
#pragma once

#include "DataError.h"

#include <functional>

namespace cave {
class TDM_Objet;
}
namespace cave::maindata {
class TDM_Main;
}

namespace cave::integrity {

// Whether a wine's stars may be replaced: always with `all`, else only when
// VIN_MAJ_ETOILES is NULL or "N" (the user has not set them).
bool qualifiesForAutoStars(bool all, const QVariant& starsSet);

// Scores each qualifying row of the cellar table (the grid's rows, so its
// filter applies) with the chart's stars for its region, colour and vintage,
// in VINS in one transaction (the caller's open one, else its own), and in
// the table once that transaction commits. A wine whose vintage the chart
// does not cover keeps its stars. `step` runs after every row. Answers the
// number of wines scored; on failure nothing is stored nor shown.
Result<int> AutoStarsAll(maindata::TDM_Main& data, TDM_Objet& dm, bool all, const std::function<void()>& step);

} // namespace cave::integrity
