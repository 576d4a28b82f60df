// Has the database recompute a wine's stock from its purchases and exits.
#pragma once

#include "DataError.h"

namespace cave {
class TDM_Objet;
}

namespace cave::stock {

// Runs SPU_VINS_CALCUL_STOCK inside the module's open transaction and
// answers the new stock; a failure when the engine fails or the wine is unknown.
Result<int> recalcInTransaction(TDM_Objet& dm, int wineKey);

// The same in a transaction of its own, committed on success.
Result<int> recalcWineStock(TDM_Objet& dm, int wineKey);

// Shows a failed recalculation (error style).
void reportRecalcFailure(const QString& engineMessage);

// Recomputes in a transaction of its own and shows a failure. True when the
// stock was stored.
bool recalcWineStockReported(TDM_Objet& dm, int wineKey);

} // namespace cave::stock
