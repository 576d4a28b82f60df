// Taking a bottle out of its place in the cellar plan after an exit: a wine
// in exactly one place loses that place's row; with several places the user
// is told to choose and the cellar-places plug-in opens; with none nothing.
#pragma once

#include "DataError.h"

#include <QString>

class QWidget;

namespace cave {
class TDM_Objet;
}

namespace cave::stock {

enum class PlaceStep { Nothing, DeleteOnlyPlace, HandOver };

PlaceStep placeStepFor(int placeCount);

// Rows of STOCK_VIN holding the wine.
Result<int> countWinePlaces(TDM_Objet& dm, int wineKey);

// Deletes the wine's rows of STOCK_VIN; with `own`, in a transaction of its
// own, else inside the caller's. A failure is shown by the data module.
bool deleteWinePlaces(TDM_Objet& dm, int wineKey, bool own);

// After the step was carried out: "BottleRemoved", or "RemoveBottleYourself"
// and the cellar-places plug-in on the wine.
void finishPlaceStep(PlaceStep step, int placeCount, QWidget* owner, int wineKey, const QString& wineName,
                     bool exitInProgress);

// The whole rule after a new exit. With `autoRemove` off the user is only
// asked whether to open the cellar-places plug-in.
void removeBottleFromPlace(TDM_Objet& dm, QWidget* owner, int wineKey, const QString& wineName, bool autoRemove);

} // namespace cave::stock
