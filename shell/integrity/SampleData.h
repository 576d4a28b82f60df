// Removal of the sample wines shipped with a new database: every wine whose
// key is at most P_PARAM.VIN_DEMO_MAXIDX, with its notes, friends' shares,
// grapes, medals, purchases and exits.
#pragma once

#include "DataError.h"

#include <QString>

namespace cave {
class TDM_Objet;
}

namespace cave::integrity {

// The highest key of the sample wines; 0 when there are none left.
Result<int> sampleMaximum(TDM_Objet& dm);

// Deletes the rows of `table` whose `keyColumn` is at most `maximum`, inside
// the transaction open on `dm` (names come from a fixed list, never input).
Result<bool> DeleteSampleRows(TDM_Objet& dm, const QString& table, const QString& keyColumn, int maximum);

// In one transaction (the caller's open one, else its own): the sample rows,
// the seven counters of the tables touched (set again from the keys left, so
// no new key can meet a user's row), and VIN_DEMO_MAXIDX set to 0. Answers
// the maximum that was removed (0: no samples, nothing done); on failure
// nothing is changed.
Result<int> DeleteSampleData(TDM_Objet& dm);

} // namespace cave::integrity
