// One exit of bottles by wine number: the exit, and the wine's only cellar
// place when asked, written with the wine's stock through the one stock
// change, so that the stock the transaction counts decides.
#pragma once

#include "PlaceRemoval.h"
#include "WineStock.h"

#include <QDate>
#include <QString>

namespace cave {
class TDM_Objet;
}

namespace cave::barcodes {

struct ExitByNumberResult {
    enum class Outcome { UnknownWine, StockTooLow, Failed, Written };
    Outcome outcome = Outcome::Failed;
    StockChange change; // the stock after the exit, or why it was not written
    stock::PlaceStep placeStep = stock::PlaceStep::Nothing;
    int placeCount = 0;
    QString wineName; // winery, cuvée and vintage joined by " - "

    // The bottles in stock when the exit was written or refused, and after it.
    int stockBefore(int quantity) const { return change.figures.quantity + quantity; }
    int stockLeft() const { return change.figures.quantity; }
};

// A refusal leaves the database as it was; a failed statement has been
// shown by the data module, other failures are told by `change`.
ExitByNumberResult takeBottlesOut(TDM_Objet& dm, int wineNumber, int quantity, const QDate& date, bool removePlace);

} // namespace cave::barcodes
