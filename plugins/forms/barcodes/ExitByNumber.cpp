#include "ExitByNumber.h"

#include "BoundValues.h"
#include "DM_Objet.h"
#include "DataErrorSink.h"
#include "SelectRows.h"
#include "StockRecalc.h"
#include "WriteSequence.h"

namespace cave::barcodes {

namespace {

using Outcome = ExitByNumberResult::Outcome;

QString wineNameOf(TDM_Objet& dm, int wineNumber)
{
    const auto rows = stock::selectRows(
        dm, QStringLiteral("SELECT vin_domaine_chateau, vin_cuvee, vin_millesime FROM vins WHERE vin_idx = ?"),
        {wineNumber});
    if (!rows || rows.value().isEmpty())
        return QString();
    const QVariantList& row = rows.value().first();
    QString name = stock::textOf(row[0]);
    for (int i = 1; i < row.size(); ++i)
        if (!row[i].isNull())
            name += QStringLiteral(" - ") + stock::textOf(row[i]);
    return name;
}

// The exit's statements inside the open transaction; false after a failure (shown).
bool writeExit(TDM_Objet& dm, int exitKey, int wineNumber, int quantity, const QDate& date, bool deletePlace)
{
    if (!dm.ExecSql(
            QStringLiteral("INSERT INTO SORTIES (sor_idx, sor_date, sor_code_vin, sor_qte) VALUES (?, ?, ?, ?)"),
            {exitKey, date, wineNumber, quantity}, false))
        return false;
    const Result<int> stock = stock::recalcInTransaction(dm, wineNumber);
    if (!stock) {
        stock::reportRecalcFailure(stock.error());
        return false;
    }
    return !deletePlace || stock::deleteWinePlaces(dm, wineNumber, false);
}

} // namespace

ExitByNumberResult takeBottlesOut(TDM_Objet& dm, int wineNumber, int quantity, const QDate& date, bool removePlace)
{
    ExitByNumberResult result;
    const auto stock =
        stock::selectRows(dm, QStringLiteral("SELECT vin_qte FROM vins WHERE vin_idx = ?"), {wineNumber});
    if (!stock) {
        reportDataError({DataErrorReport::Severity::Error, QString(), stock.error()});
        return result;
    }
    if (stock.value().isEmpty()) {
        result.outcome = Outcome::UnknownWine;
        return result;
    }
    result.stock = stock.value().first().value(0).toInt();
    result.wineName = wineNameOf(dm, wineNumber);
    if (result.stock < quantity || result.stock == 0) {
        result.outcome = Outcome::StockTooLow;
        return result;
    }
    // Reads and the key come first: each of them ends the module's transaction.
    if (removePlace) {
        result.placeCount = stock::countWinePlaces(dm, wineNumber).valueOr(0);
        result.placeStep = stock::placeStepFor(result.placeCount);
    }
    const Result<int> exitKey = dm.NextCounterValue(QStringLiteral("SORTIES"));
    if (!exitKey)
        return result;
    const bool deletePlace = result.placeStep == stock::PlaceStep::DeleteOnlyPlace;
    if (stock::runInTransaction(
            dm, [&] { return writeExit(dm, exitKey.value(), wineNumber, quantity, date, deletePlace); }))
        result.outcome = Outcome::Written;
    return result;
}

} // namespace cave::barcodes
