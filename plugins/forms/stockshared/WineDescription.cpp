/*
 * Reads one wine's row from V_CAVE through selectRows and fills a WineDescription: nine text
 * columns, with NULL becoming empty text, then the stock as a number.
 */
#include "WineDescription.h"

#include "BoundValues.h"
#include "SelectRows.h"

namespace cave::stock {

Result<WineDescription> loadWineDescription(TDM_Objet& dm, int wineKey)
{
    const auto rows =
        selectRows(dm,
                   QStringLiteral("SELECT VIN_DOMAINE_CHATEAU, VIN_CUVEE, VIN_MILLESIME, TAL_TYPE, FOR_NOM, "
                                  "CLA_NOM, PAY_NOM, REG_NOM, APP_NOM_APPELLATION, VIN_QTE FROM V_CAVE "
                                  "WHERE VIN_IDX = ?"),
                   {wineKey});
    if (!rows)
        return Result<WineDescription>::failure(rows.error());
    // An unknown wine is no failure: its description is all empty, with stock 0.
    if (rows.value().isEmpty())
        return Result<WineDescription>::success({});
    const QVariantList& row = rows.value().first();
    const auto text = [&row](int column) { return textOf(row[column]); };
    // The values follow the struct's field order, so the select's columns must stay in that order.
    return Result<WineDescription>::success(
        {text(0), text(1), text(2), text(3), text(4), text(5), text(6), text(7), text(8), row[9].toInt()});
}

} // namespace cave::stock
