#include "StockRecalc.h"

#include "LangMessageBox.h"
#include "Language.h"
#include "MessageBox.h"

namespace cave::stock {

Result<int> recalcInTransaction(TDM_Objet& dm, int wineKey)
{
    const Result<StockFigures> figures = runStockProcedure(dm, wineKey);
    return figures ? Result<int>::success(figures.value().quantity) : Result<int>::failure(figures.error());
}

void reportRecalcFailure(const QString& engineMessage)
{
    ShowLangMessage(ui::mb::IconError, QStringLiteral("StockRecalcFailed"), {engineMessage});
}

void reportStockChange(const StockChange& change)
{
    if (change.ok() || change.outcome == StockChange::ChangeFailed)
        return;
    ShowLangMessage(change.outcome == StockChange::BelowDrunk ? ui::mb::IconWarning : ui::mb::IconError,
                    change.messageKey(), change.messageValues());
}

} // namespace cave::stock
