/*
 * Takes bottles of one wine out of stock for the barcode form. The wine is looked up first, and an
 * unknown number stops there. The place count and the exit key are read next. Only then is the
 * exit inserted, together with deleting the only place when asked, inside writeStockChange, whose
 * result decides the outcome.
 */
#include "ExitByNumber.h"

#include "BoundValues.h"
#include "DM_Objet.h"
#include "DataErrorSink.h"
#include "SelectRows.h"
#include "TransactionGuard.h"

namespace cave::barcodes {

namespace {

using Outcome = ExitByNumberResult::Outcome;

// Joins the non-null columns after the first with " - ". The first column is always used: a row
// ("Domaine", null, 2015) gives "Domaine - 2015".
QString wineNameOf(const QVariantList& row)
{
    QString name = stock::textOf(row[0]);
    for (int i = 1; i < row.size(); ++i)
        if (!row[i].isNull())
            name += QStringLiteral(" - ") + stock::textOf(row[i]);
    return name;
}

} // namespace

ExitByNumberResult takeBottlesOut(TDM_Objet& dm, int wineNumber, int quantity, const QDate& date, bool removePlace)
{
    ExitByNumberResult result;
    const auto wine = stock::selectRows(
        dm, QStringLiteral("SELECT vin_domaine_chateau, vin_cuvee, vin_millesime FROM vins WHERE vin_idx = ?"),
        {wineNumber});
    // A failed query is reported here, and the outcome stays Failed.
    if (!wine) {
        reportDataError({DataErrorReport::Severity::Error, QString(), wine.error()});
        return result;
    }
    if (wine.value().isEmpty()) {
        result.outcome = Outcome::UnknownWine;
        return result;
    }
    result.wineName = wineNameOf(wine.value().first());
    // Reads and the key come first: each of them ends the module's transaction.
    if (removePlace) {
        // A count that cannot be read is taken as no place.
        result.placeCount = stock::countWinePlaces(dm, wineNumber).valueOr(0);
        result.placeStep = stock::placeStepFor(result.placeCount);
    }
    const Result<int> exitKey = dm.NextCounterValue(QStringLiteral("SORTIES"));
    // Without a key there is no exit, and the outcome stays Failed.
    if (!exitKey)
        return result;
    // placeStep stays Nothing unless removePlace was asked, so a place is deleted only on request.
    const bool deletePlace = result.placeStep == stock::PlaceStep::DeleteOnlyPlace;
    result.change = writeStockChange(dm, wineNumber, [&](TransactionGuard&) {
        const bool written =
            dm.ExecSql(
                QStringLiteral("INSERT INTO SORTIES (sor_idx, sor_date, sor_code_vin, sor_qte) VALUES (?, ?, ?, ?)"),
                {exitKey.value(), date, wineNumber, quantity}, false) &&
            (!deletePlace || stock::deleteWinePlaces(dm, wineNumber, false));
        // If either statement fails, the whole change fails.
        return written ? Status::success() : Status::failure(QString());
    });
    // Any other failure keeps Failed, and the caller reports it from change.
    if (result.change.ok())
        result.outcome = Outcome::Written;
    else if (result.change.outcome == StockChange::BelowDrunk)
        result.outcome = Outcome::StockTooLow;
    return result;
}

} // namespace cave::barcodes
