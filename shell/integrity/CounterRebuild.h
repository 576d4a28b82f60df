// Rebuild of the key counters of P_COMPTEUR from the keys their tables hold.
#pragma once

#include "CounterList.h"
#include "DataError.h"

#include <QStringList>

namespace cave {
class TDM_Objet;
}

namespace cave::integrity {

// Sets the counter to the highest key of its table, or to `floor` when that
// is higher, so the next key drawn is one above; a table without rows (and
// floor 0) leaves no counter row and its first key is 1. When the highest
// key cannot be read the counter is left as it is and the answer is the
// error: a failed query never counts as an empty table. Answers the value
// stored (0: no row).
Result<int> ResetCounter(TDM_Objet& dm, const CounterSpec& counter, int floor = 0);

// Every counter of the list, in order; one failing counter does not stop the
// others. The wine counter never goes below the highest sample wine key, so
// a new wine can never be taken for sample data. Answers the errors.
QStringList ResetAllCounters(TDM_Objet& dm);

} // namespace cave::integrity
