// Tells the user why a change of a wine's purchases or exits, written with
// its stock (writeStockChange), was not written.
#pragma once

#include "WineStock.h"

namespace cave::stock {

// Shows why a change of the stock was not written; a failed statement was
// shown by the data module already. Nothing for a change written.
void reportStockChange(const StockChange& change);

} // namespace cave::stock
