/*
 * Turns an unwritten stock change into a message: a refusal as a warning, any other outcome as an
 * error, while a written change or a failed statement shows nothing here.
 */
#include "StockRecalc.h"

#include "LangMessageBox.h"
#include "Language.h"
#include "MessageBox.h"

namespace cave::stock {

void reportStockChange(const StockChange& change)
{
    if (change.ok() || change.outcome == StockChange::ChangeFailed)
        return;
    ShowLangMessage(change.refused() ? ui::mb::IconWarning : ui::mb::IconError, change.messageKey(),
                    change.messageValues());
}

} // namespace cave::stock
