// Writes one wine and the children edited with it in one transaction: the
// wine row, a new first purchase (with the stock it makes), the varieties
// and the medals rewritten whole, the changed scores. Every key is drawn before the transaction
// starts, so a failure or a killed process leaves the old wine or the new one.
#pragma once

#include "MemData.h"

#include <functional>

namespace cave {
class TDM_Objet;
struct SqlStatement;
} // namespace cave

namespace cave::winesheet {

class WineSaver {
  public:
    // Runs after each statement with its number from 1 (a test seam).
    using StepHook = std::function<void(int statement)>;

    struct Parts {
        memdata::MemData* wine = nullptr;      // its current row, marked "I" or "U", or null
        memdata::MemData* purchase = nullptr;  // a row being inserted or marked, or null
        memdata::MemData* varieties = nullptr; // rewritten whole when set
        memdata::MemData* medals = nullptr;    // rewritten whole when set
        memdata::MemData* scores = nullptr;    // rows marked "U" are written when set
        int wineKey = 0;                       // the wine's key when `wine` is null
    };

    WineSaver(TDM_Objet& dm, StepHook hook = {});

    // False when a key, a statement, the stock of a purchase or the commit
    // failed (the user was told): nothing of this save is in the database,
    // and the memory rows keep their marks.
    bool save(const Parts& parts);

  private:
    bool drawKeys(const Parts& parts, int wineKey);
    bool buildStatements(const Parts& parts, int wineKey, std::vector<SqlStatement>& out);
    // With `stockWine`, the wine's stock is recalculated in the same transaction.
    bool run(const std::vector<SqlStatement>& statements, int stockWine);
    static void markSaved(const Parts& parts);

    TDM_Objet& m_dm;
    StepHook m_hook;
};

// A row being inserted or edited, or posted with an "I" or "U" mark.
bool hasPendingRow(const memdata::MemData& table);

// A decimal typed by the user ("12,5" or "12.5", blank = null), as a number.
QVariant decimalOrNull(const QVariant& value);

} // namespace cave::winesheet
