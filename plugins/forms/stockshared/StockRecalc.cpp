#include "StockRecalc.h"

#include "DM_Objet.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "MessageBox.h"
#include "TransactionGuard.h"

#include <QSqlError>
#include <QSqlQuery>

namespace cave::stock {

Result<int> recalcInTransaction(TDM_Objet& dm, int wineKey)
{
    QSqlQuery query = dm.query();
    query.setForwardOnly(true);
    // The procedure does its work when its row is fetched.
    bool ok = query.prepare(QStringLiteral("SELECT R_QTE, R_ENTREES, R_SORTIES FROM SPU_VINS_CALCUL_STOCK (?)"));
    if (ok) {
        query.addBindValue(wineKey);
        ok = query.exec() && query.next();
    }
    const QString error = sqlErrorText(query.lastError());
    // R_ENTREES below 0: an unknown wine, nothing stored.
    const bool known = ok && query.value(1).toInt() >= 0;
    const int stock = query.value(0).toInt();
    query.finish();
    if (!ok)
        return Result<int>::failure(error);
    if (!known)
        return Result<int>::failure(QString());
    return Result<int>::success(stock);
}

Result<int> recalcWineStock(TDM_Objet& dm, int wineKey)
{
    TransactionGuard guard(dm);
    if (!guard.active())
        return Result<int>::failure(guard.failure());
    const Result<int> stock = recalcInTransaction(dm, wineKey);
    if (!stock)
        return stock;
    const Status committed = guard.commit();
    return committed ? stock : Result<int>::failure(committed);
}

void reportRecalcFailure(const QString& engineMessage)
{
    ShowLangMessage(ui::mb::IconError, QStringLiteral("StockRecalcFailed"), {engineMessage});
}

bool recalcWineStockReported(TDM_Objet& dm, int wineKey)
{
    const Result<int> result = recalcWineStock(dm, wineKey);
    if (!result)
        reportRecalcFailure(result.error());
    return result.ok();
}

} // namespace cave::stock
