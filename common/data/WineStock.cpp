/*
 * Writes a change to a wine's purchases or exits together with its recomputed stock, under one
 * TransactionGuard. writeStockChange reads the wine's bottles bought, runs the caller's change,
 * then runStockProcedure. It then checks two rules: no fewer bottles bought than drunk, and the
 * cellar limit when purchases rose. Every failure or refusal fails the guard before returning, so
 * the guard's destructor rolls the work back. StockChange records the outcome and turns it into a
 * message key with values for the user.
 */
#include "WineStock.h"

#include "CellarLimits.h"
#include "DM_Objet.h"
#include "DataError.h"
#include "TransactionGuard.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

namespace cave {

Result<StockFigures> runStockProcedure(TDM_Objet& dm, int wineKey)
{
    QSqlQuery query = dm.query();
    // A single row is read once, so a forward-only query is enough.
    query.setForwardOnly(true);
    // The procedure does its work when its row is fetched.
    bool ok = query.prepare(QStringLiteral("SELECT R_QTE, R_ENTREES, R_SORTIES FROM SPU_VINS_CALCUL_STOCK (?)"));
    if (ok) {
        query.addBindValue(wineKey);
        // Both exec and next must succeed, because fetching the row is when the procedure works. A
        // call that answers no row counts as a failure.
        ok = query.exec() && query.next();
    }
    // The error text is taken before finish() releases the query.
    const QString error = sqlErrorText(query.lastError());
    StockFigures figures;
    if (ok)
        figures = {query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt()};
    // finish() runs on success and failure alike, so the result set never outlives this call.
    query.finish();
    if (!ok)
        return Result<StockFigures>::failure(error);
    // R_ENTREES below 0: an unknown wine, nothing stored.
    if (figures.entered < 0)
        return Result<StockFigures>::failure(QStringLiteral("No wine %1").arg(wineKey));
    return Result<StockFigures>::success(figures);
}

namespace {

// With more bottles bought, whether the whole cellar still counts no more
// than the money sums can hold; otherwise the change is refused (false).
bool fitsTheCellar(TDM_Objet& dm, TransactionGuard& guard, StockChange& out)
{
    // The sum covers all of ENTREES inside the guard's transaction, so it already includes the
    // change just made. COALESCE makes an empty table count as 0.
    const Result<QVariant> bought = dm.scalarValue(QStringLiteral("SELECT COALESCE(SUM(ENT_QTE), 0) FROM ENTREES"));
    if (!bought) {
        guard.fail(bought.error());
        out.outcome = StockChange::RecalcFailed;
        out.error = bought.error();
        return false;
    }
    // A total equal to kMaxCellarBottles is still accepted.
    if (bought.value().toLongLong() <= kMaxCellarBottles)
        return true;
    // Failing the guard keeps it from committing. cellarBought records the total that would have
    // been stored, for the message.
    guard.fail(QStringLiteral("Too many bottles in the cellar"));
    out.outcome = StockChange::CellarFull;
    out.cellarBought = bought.value().toLongLong();
    return false;
}

} // namespace

QString StockChange::messageKey() const
{
    // ChangeFailed and TransactionFailed share the fallback key after the switch.
    switch (outcome) {
    case Written:
        return QString();
    case BelowDrunk:
        return QStringLiteral("StockBelowDrunk");
    case CellarFull:
        return QStringLiteral("CellarBottlesLimit");
    case RecalcFailed:
        return QStringLiteral("StockRecalcFailed");
    case ChangeFailed:
    case TransactionFailed:
        break;
    }
    return QStringLiteral("StockChangeFailed");
}

// The values follow the order of messageKey. BelowDrunk gives bottles bought, then bottles drunk.
// CellarFull gives both counts with the locale's grouping. Any other failure gives the error text,
// which may be empty.
QStringList StockChange::messageValues() const
{
    if (outcome == BelowDrunk)
        return {QString::number(figures.entered), QString::number(figures.takenOut)};
    if (outcome == CellarFull)
        return {QLocale().toString(cellarBought), QLocale().toString(kMaxCellarBottles)};
    if (outcome != Written)
        return {error};
    return {};
}

StockChange writeStockChange(TDM_Objet& dm, int wineKey, const std::function<Status(TransactionGuard&)>& change)
{
    StockChange out;
    // JoinOrOwn joins the caller's open transaction if there is one. Each early return below
    // leaves the guard uncommitted, so its destructor rolls back or fails the owner.
    TransactionGuard guard(dm, TransactionGuard::JoinOrOwn);
    if (!guard.active()) {
        out.outcome = StockChange::TransactionFailed;
        out.error = guard.failure().error();
        return out;
    }
    // The wine's bottles bought before the change, read in its transaction.
    const Result<QVariant> boughtBefore = dm.scalarValue(
        QStringLiteral("SELECT COALESCE(SUM(ENT_QTE), 0) FROM ENTREES WHERE ENT_CODE_VIN = ?"), {wineKey});
    if (!boughtBefore) {
        guard.fail(boughtBefore.error());
        out.outcome = StockChange::RecalcFailed;
        out.error = boughtBefore.error();
        return out;
    }
    // The outcome stays at its default, ChangeFailed, because the change itself failed and not the
    // recalculation.
    if (const Status changed = change(guard); !changed) {
        guard.fail(changed.error());
        out.error = changed.error();
        return out;
    }
    const Result<StockFigures> figures = runStockProcedure(dm, wineKey);
    if (!figures) {
        guard.fail(figures.error());
        out.outcome = StockChange::RecalcFailed;
        out.error = figures.error();
        return out;
    }
    out.figures = figures.value();
    // With 6 bottles bought and 8 drunk, the quantity is -2: refused as BelowDrunk. The figures
    // are kept to show what the change would have left.
    if (out.figures.quantity < 0) {
        guard.fail(QStringLiteral("Fewer bottles bought than drunk"));
        out.outcome = StockChange::BelowDrunk;
        return out;
    }
    // The cellar limit is checked only when this wine's purchases rose, for example from 10 to 12.
    // Lowering purchases or adding exits skips it, so an over-full cellar can still be reduced.
    if (out.figures.entered > boughtBefore.value().toLongLong() && !fitsTheCellar(dm, guard, out))
        return out;
    // For a joined guard this commits nothing yet; the owner's commit writes the work.
    if (const Status committed = guard.commit(); !committed) {
        out.outcome = StockChange::TransactionFailed;
        out.error = committed.error();
        return out;
    }
    out.outcome = StockChange::Written;
    return out;
}

} // namespace cave
