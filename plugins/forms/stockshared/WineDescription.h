// The description of one wine that the stock forms show above their fields.
#pragma once

#include "DataError.h"

#include <QString>

namespace cave {
class TDM_Objet;
}

namespace cave::stock {

struct WineDescription {
    QString winery;
    QString cuvee;
    QString vintage;
    QString drinkType;
    QString bottleSize;
    QString classification;
    QString country;
    QString region;
    QString appellation;
    int stock = 0;
};

// The wine's row of V_CAVE (empty for an unknown wine); a failure when the query fails.
Result<WineDescription> loadWineDescription(TDM_Objet& dm, int wineKey);

} // namespace cave::stock
