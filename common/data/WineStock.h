// A wine's stock as the stock procedure keeps it, and a change of the
// wine's purchases or exits written together with its new stock.
#pragma once

#include "Result.h"

#include <QStringList>

#include <functional>

namespace cave {

class TDM_Objet;
class TransactionGuard;

struct StockFigures {
    int quantity = 0; // bottles bought less bottles drunk
    int entered = 0;  // bottles bought
    int takenOut = 0; // bottles drunk
};

// Runs SPU_VINS_CALCUL_STOCK in the module's open transaction; the
// procedure stores the figures it answers. A failure when the engine fails
// or the wine is unknown.
Result<StockFigures> runStockProcedure(TDM_Objet& dm, int wineKey);

// What became of a change of a wine's purchases or exits.
struct StockChange {
    enum Outcome { Written, BelowDrunk, CellarFull, ChangeFailed, RecalcFailed, TransactionFailed };
    Outcome outcome = ChangeFailed;
    StockFigures figures;       // stored when written; what the change would have left when refused
    QString error;              // the engine's message of a failure
    long long cellarBought = 0; // CellarFull: the bottles the whole cellar would count as bought
    bool ok() const { return outcome == Written; }
    // Refused by a rule of the stock (not a failure of the engine).
    bool refused() const { return outcome == BelowDrunk || outcome == CellarFull; }
    // The keyed message (CommonMessages) telling why nothing was written,
    // and its values; empty when written. A failed change is told by
    // "StockChangeFailed", unless the data module reported it already.
    QString messageKey() const;
    QStringList messageValues() const;
};

// Runs `change` and the stock procedure of the wine under one transaction
// guard (joining the caller's work when one is open). Commits only when
// both succeeded, fewer bottles were not bought than drunk, and, when the
// wine's bottles bought rose, the whole cellar counts no more bottles bought
// than kMaxCellarBottles; otherwise nothing is written. `change` answers its
// first failure.
StockChange writeStockChange(TDM_Objet& dm, int wineKey, const std::function<Status(TransactionGuard&)>& change);

} // namespace cave
