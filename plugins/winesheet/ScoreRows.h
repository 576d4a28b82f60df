// The table the scores grid edits: one row per offered score scale, with the
// wine's score on that scale copied in.
#pragma once

namespace cave::memdata {
class MemData;
}

namespace cave::winesheet {

// Refills `rows` from the scales and the wine's scores; every row unmarked.
void buildScoreRows(memdata::MemData& scales, memdata::MemData& scores, int wineKey, memdata::MemData& rows);

} // namespace cave::winesheet
