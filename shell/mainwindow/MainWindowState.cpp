/*
 * Fills the window's display state from the stored settings and keeps one grid refresh lock for
 * the whole process. loadGridSettings copies each stored value into its field and ends by setting
 * that shared lock, so the pairing window reads the same value through gridRefreshLock.
 */
#include "MainWindowState.h"

#include "Settings.h"

namespace cave::shell {

namespace {
// One flag per process, not per state: every caller of gridRefreshLock sees the same value.
bool g_gridRefreshLock = false;
}

void MainWindowState::loadGridSettings()
{
    using namespace settings;
    hideZeroStock = GetHide0StockWine();
    showDrinkIndicator = GetDisplayDrinkWinePictogram();
    showAll = GetShowAllData();
    adjustGroupOrder = GetGroupAdjustOrder();
    showLabels = GetGridDisplayLabel();
    // Thumbnail sizes are read only with labels on; otherwise they keep their earlier values, 0 at
    // first.
    if (showLabels) {
        thumbnailHeight = GetGridDisplayLabelHeight();
        thumbnailWidth = GetGridDisplayLabelWidth();
    }
    showEntries = GetGridDisplayEntries();
    showExits = GetGridDisplayDrinkedWines();
    lockGridForForms = GetLockMainGridWhenOpeningForm();
    colourMode = GetDisplayWineColorInGrid();
    useSavedGrid = GetUseSavedGrid();
    pairingMode = GetGridDisplayMenus();
    currentLayoutFile = GetLastGridName();
    notationMode = GetPictureNoteRepresentation();
    notationMaximum = GetNotationMaxPicture();
    fillEmptyPictures = GetPictureNoteBlankLeading();
    setGridRefreshLock(GetGridRefreshLock());
}

bool gridRefreshLock()
{
    return g_gridRefreshLock;
}

void setGridRefreshLock(bool on)
{
    g_gridRefreshLock = on;
}

} // namespace cave::shell
