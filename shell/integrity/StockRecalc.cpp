/*
 * Reads every wine key from VINS in key order and feeds each one to TDM_Main::CalcStock. Failures
 * are counted instead of stopping the loop, and an optional callback runs after every wine for
 * progress.
 */
#include "StockRecalc.h"

#include "DM_Objet.h"
#include "MemData.h"
#include "TDM_Main.h"

namespace cave::integrity {

Result<QList<int>> wineKeys(TDM_Objet& dm)
{
    memdata::MemData keys;
    try {
        // LoadTable reports failure by throwing DataError, which is turned into a failed Result
        // here.
        dm.LoadTable(QStringLiteral("SELECT VIN_IDX FROM VINS ORDER BY VIN_IDX"), keys);
    } catch (const DataError& error) {
        return Result<QList<int>>::failure(error.message());
    }
    QList<int> out;
    out.reserve(keys.recordCount());
    for (int row = 0; row < keys.recordCount(); ++row)
        out.append(keys.rowValue(row, 0).toInt());
    keys.close();
    return Result<QList<int>>::success(out);
}

int RecalcStocks(maindata::TDM_Main& data, const QList<int>& keys, const std::function<void()>& step)
{
    int failed = 0;
    for (const int key : keys) {
        int stock = 0;
        int exits = 0;
        int entries = 0;
        // The three outputs are discarded and only the success flag counts: keys 1, 2 and an
        // unknown 404 give one failure and three calls of step.
        if (!data.CalcStock(key, stock, exits, entries))
            ++failed;
        if (step)
            step();
    }
    return failed;
}

} // namespace cave::integrity
