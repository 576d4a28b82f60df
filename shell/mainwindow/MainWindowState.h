// The main window's own state: display settings read from settings.ini when
// the window is created, and what the grid was last loaded with.
#pragma once

#include <QPoint>
#include <QString>

namespace cave::shell {

struct MainWindowState {
    bool created = false;
    bool activated = false;
    bool hideZeroStock = false;
    bool showDrinkIndicator = true;
    bool showAll = true;
    bool adjustGroupOrder = true;
    bool showLabels = false;
    int thumbnailHeight = 0;
    int thumbnailWidth = 0;
    bool showEntries = false;
    bool showExits = false;
    bool lockGridForForms = false;
    int colourMode = -1; // -1 none, 0 type column, 1 colour cell, 2 bottle picture
    bool useSavedGrid = false;
    bool pairingMode = false;
    QString currentLayoutFile;
    int notationMode = -1; // -1 none, 0 to 4 the picture sets
    int notationMaximum = 5;
    bool fillEmptyPictures = false;
    QString currentWhere;
    QString gridFilterText;
    QPoint lastMouseDown;
    bool dishFilterApplied = false;
    bool maturityFilterApplied = false;

    // LoadGridSettings: the values kept in settings.ini.
    void loadGridSettings();
};

// Grids/GridRefreshLock, shared by the main window and the pairing window.
bool gridRefreshLock();
void setGridRefreshLock(bool on);

} // namespace cave::shell
