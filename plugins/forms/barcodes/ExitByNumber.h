// One exit of bottles by wine number: checks the stock, then writes the exit,
// updates the wine's stock and, when asked, deletes the wine's only cellar
// place, all in one transaction.
#pragma once

#include "PlaceRemoval.h"

#include <QDate>
#include <QString>

namespace cave {
class TDM_Objet;
}

namespace cave::barcodes {

struct ExitByNumberResult {
    enum class Outcome { UnknownWine, StockTooLow, Failed, Written };
    Outcome outcome = Outcome::Failed;
    int stock = 0; // before the exit
    stock::PlaceStep placeStep = stock::PlaceStep::Nothing;
    int placeCount = 0;
    QString wineName; // winery, cuvée and vintage joined by " - "
};

// A failure has been shown by the data module and leaves the database as it was.
ExitByNumberResult takeBottlesOut(TDM_Objet& dm, int wineNumber, int quantity, const QDate& date, bool removePlace);

} // namespace cave::barcodes
