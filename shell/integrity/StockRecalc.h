// Recalculation of the stored stock of every wine from its purchases and
// exits.
#pragma once

#include "DataError.h"

#include <QList>

#include <functional>

namespace cave {
class TDM_Objet;
}
namespace cave::maindata {
class TDM_Main;
}

namespace cave::integrity {

// Every wine key, in key order.
Result<QList<int>> wineKeys(TDM_Objet& dm);

// Recomputes the stock of each wine; a wine that fails is skipped. `step`
// runs after every wine. Answers the number of wines that failed.
int RecalcStocks(maindata::TDM_Main& data, const QList<int>& keys, const std::function<void()>& step);

} // namespace cave::integrity
