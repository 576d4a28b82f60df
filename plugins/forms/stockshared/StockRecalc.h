// Has the database recompute a wine's stock from its purchases and exits.
#pragma once

#include "DataError.h"
#include "WineStock.h"

namespace cave {
class TDM_Objet;
}

namespace cave::stock {

// Runs SPU_VINS_CALCUL_STOCK inside the module's open transaction and
// answers the new stock; a failure when the engine fails or the wine is unknown.
Result<int> recalcInTransaction(TDM_Objet& dm, int wineKey);

// Shows a failed recalculation (error style).
void reportRecalcFailure(const QString& engineMessage);

// Shows why a change of the stock was not written; a failed statement was
// shown by the data module already. Nothing for a change written.
void reportStockChange(const StockChange& change);

} // namespace cave::stock
