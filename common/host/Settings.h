// Typed access to settings.ini and to the registry values of the program.
// Every call opens the file, does one access and closes it, so a plug-in
// running inside the program sees the program's last writes and the reverse.
#pragma once

#include <QString>

#include <functional>

namespace cave::settings {

QString settingsFilePath();   // <common app data>/Corkhaven/settings.ini
QString programRegistryKey(); // "Software\Mirelon\Corkhaven 2"

bool IniReadBool(const QString& section, const QString& key, bool def);
QString IniReadString(const QString& section, const QString& key, const QString& def);
int IniReadInteger(const QString& section, const QString& key, int def);
// Writes report whether the file could be written; callers may ignore it:
// a failure keeps the old file and goes to the write-failure handler. The
// file is written readable by its owner only.
bool IniWriteBool(const QString& section, const QString& key, bool value);
bool IniWriteString(const QString& section, const QString& key, const QString& value);
bool IniWriteInteger(const QString& section, const QString& key, int value);

// Told the file and the reason when settings or window positions cannot be
// written (a file that keeps refusing is told once, until a write succeeds).
// A module with windows shows it; without a handler it is logged. Returns
// the previous handler.
using WriteFailureHandler = std::function<void(const QString& path, const QString& reason)>;
WriteFailureHandler setWriteFailureHandler(WriteFailureHandler handler);

// Takes the group's and others' rights from an existing settings file.
void tightenSettingsFile();

enum class RegistryRoot { CurrentUser, LocalMachine };
// `subkey` is appended to the program key ("" for the key itself).
QString ReadRegistryString(RegistryRoot root, const QString& subkey, const QString& name, const QString& def);

// Left and Top of the window's frame, Width and Height of its inside, as
// they are when it is not maximised; "Maximized" stored beside them (values
// stored without it read as not maximised).
struct FormPosition {
    int left = 0, top = 0, height = 0, width = 0;
    bool maximised = false;
};
// False when the form was never saved; else overwrites the values that exist.
bool LoadFormPosition(const QString& formName, FormPosition& position);
void SaveFormPosition(const QString& formName, const FormPosition& position);

// Days since 30 December 1899 (the date serial of the stored dates).
int todayDateSerial();

// GlobalSettings
int GetFormTransparency();
void SetFormTransparency(int value);
int GetCheckForUpdateEvery();
int GetLastUpdate(); // 0 or missing: today
void SetLastUpdate(int serial);
void SetDatabasePath(const QString& folder);
QString GetSaveFolder();        // ends with '/'
QString GetLabelsPicturePath(); // ends with '/'
QString GetLanguage();          // "FR" only when the key is missing
void SetLanguage(const QString& code);
QString GetLanguageFile();
QString GetLastSavedGrid();
bool GetDisplayStatsAtStartup();
void SetDisplayStatsAtStartup(bool value);
bool GetApplicationFullScreen();
bool GetDoubleBuffered();
bool GetAutoBackup();
bool GetOneBackupPerDay();
int GetLastBackup();
void SetLastBackup(int serial);
bool GetFirstStart();
void SetFirstStart(bool value);
bool GetShowInternetLookupAssistant();
void SetShowInternetLookupAssistant(bool value);
bool GetAutoSendWineFormToWeb();
// The database account (moved out of the code; defaults are the shipped account).
QString GetDatabaseUser();
QString GetDatabasePassword();

// Grids
bool GetDisplayDrinkWinePictogram();
void SetDisplayDrinkWinePictogram(bool value);
bool GetUseSavedGrid();
void SetUseSavedGrid(bool value);
bool GetHide0StockWine();
void SetHide0StockWine(bool value);
bool GetGridDisplayLabel();
void SetGridDisplayLabel(bool value);
int GetGridDisplayLabelHeight();
int GetGridDisplayLabelWidth();
bool GetGroupAdjustOrder();
bool GetGridDisplayEntries();
void SetGridDisplayEntries(bool value);
bool GetGridDisplayDrinkedWines();
void SetGridDisplayDrinkedWines(bool value);
bool GetLockMainGridWhenOpeningForm();
bool GetGridRefreshLock();
int GetDisplayWineColorInGrid();
void SetDisplayWineColorInGrid(int value);
bool GetGridDisplayMenus();
QString GetLastGridName();
void SetLastGridName(const QString& value);
bool GetWineryNameStyleBold();
bool GetShowAllData();
void SetShowAllData(bool value);

// WineForm
bool GetAutomaticStars();
int GetPictureNoteRepresentation();
void SetPictureNoteRepresentation(int value);
int GetNotationMaxPicture();
bool GetPictureNoteBlankLeading();

// Skin
QString GetSkinName();
void SetSkinName(const QString& value);

// Stock: take a bottle that leaves the cellar out of its only place.
bool GetAutoRemoveStock();

} // namespace cave::settings
