#include "StockRecalc.h"

#include "DM_Objet.h"
#include "EngineMessage.h"
#include "Language.h"
#include "MessageBox.h"

#include <QSqlError>
#include <QSqlQuery>

namespace cave::stock {

DataResult<int> recalcInTransaction(TDM_Objet& dm, int wineKey)
{
    QSqlQuery query = dm.query();
    query.setForwardOnly(true);
    // The procedure does its work when its row is fetched.
    bool ok = query.prepare(QStringLiteral("SELECT R_QTE, R_ENTREES, R_SORTIES FROM SPU_VINS_CALCUL_STOCK (?)"));
    if (ok) {
        query.addBindValue(wineKey);
        ok = query.exec() && query.next();
    }
    const QString error = engineMessage(query.lastError());
    // R_ENTREES below 0: an unknown wine, nothing stored.
    const bool known = ok && query.value(1).toInt() >= 0;
    const int stock = query.value(0).toInt();
    query.finish();
    if (!ok)
        return DataResult<int>::failure(error);
    if (!known)
        return DataResult<int>::failure(QString());
    return DataResult<int>::success(stock);
}

DataResult<int> recalcWineStock(TDM_Objet& dm, int wineKey)
{
    if (!dm.startTransaction())
        return DataResult<int>::failure(engineMessage(dm.database().lastError()));
    const DataResult<int> stock = recalcInTransaction(dm, wineKey);
    if (stock && dm.commit())
        return stock;
    const QString error = stock ? engineMessage(dm.database().lastError()) : stock.error();
    dm.rollback();
    return DataResult<int>::failure(error);
}

void reportRecalcFailure(const QString& engineMessage)
{
    ShowLangMessage(ui::mb::IconError, QStringLiteral("StockRecalcFailed"), {engineMessage});
}

bool recalcWineStockReported(TDM_Objet& dm, int wineKey)
{
    const DataResult<int> result = recalcWineStock(dm, wineKey);
    if (!result)
        reportRecalcFailure(result.error());
    return result.ok();
}

} // namespace cave::stock
