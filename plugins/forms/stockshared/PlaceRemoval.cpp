/*
 * Carries out the cellar-place step after an exit: the wine's rows in STOCK_VIN are counted,
 * placeStepFor picks the step from that count, a single place is deleted in its own transaction,
 * and finishPlaceStep then tells the user or opens the cellar-places plug-in. With automatic
 * removal off, the user is only asked whether to open that plug-in.
 */
#include "PlaceRemoval.h"

#include "DM_Objet.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "MessageBox.h"
#include "PluginLaunch.h"

namespace cave::stock {

PlaceStep placeStepFor(int placeCount)
{
    // One place deletes it, two or more hand over to the user, and 0 or a negative count does
    // nothing.
    if (placeCount == 1)
        return PlaceStep::DeleteOnlyPlace;
    return placeCount > 1 ? PlaceStep::HandOver : PlaceStep::Nothing;
}

Result<int> countWinePlaces(TDM_Objet& dm, int wineKey)
{
    const Result<QVariant> count =
        dm.scalarValue(QStringLiteral("SELECT count(sv_code_vin) FROM stock_vin WHERE sv_code_vin = ?"), {wineKey});
    return count ? Result<int>::success(count.value().toInt()) : Result<int>::failure(count.error());
}

bool deleteWinePlaces(TDM_Objet& dm, int wineKey, bool own)
{
    return dm.ExecSql(QStringLiteral("DELETE FROM stock_vin WHERE sv_code_vin = ?"), {wineKey}, own);
}

void finishPlaceStep(PlaceStep step, int placeCount, QWidget* owner, int wineKey, const QString& wineName,
                     bool exitInProgress)
{
    switch (step) {
    case PlaceStep::Nothing:
        return;
    case PlaceStep::DeleteOnlyPlace:
        ShowLangMessage(ui::mb::IconInformation, QStringLiteral("BottleRemoved"));
        return;
    case PlaceStep::HandOver:
        ShowLangMessage(ui::mb::IconInformation, QStringLiteral("RemoveBottleYourself"), {QString::number(placeCount)});
        plugin::OpenStockDll(owner, wineKey, wineName, exitInProgress);
        return;
    }
}

void removeBottleFromPlace(TDM_Objet& dm, QWidget* owner, int wineKey, const QString& wineName, bool autoRemove)
{
    if (!autoRemove) {
        if (AskLangQuestion(QStringLiteral("ConfirmRemoveBottleYourself")) == ui::IDYES)
            plugin::OpenStockDll(owner, wineKey, wineName, true);
        return;
    }
    // A failed count is taken as 0, so nothing is removed and no message follows here.
    const int count = countWinePlaces(dm, wineKey).valueOr(0);
    const PlaceStep step = placeStepFor(count);
    // A failed delete stops before BottleRemoved is shown.
    if (step == PlaceStep::DeleteOnlyPlace && !deleteWinePlaces(dm, wineKey, true))
        return;
    finishPlaceStep(step, count, owner, wineKey, wineName, true);
}

} // namespace cave::stock
