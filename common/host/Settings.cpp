/*
 * Implements the typed settings, the registry reads and the window positions. Each Ini read builds
 * a fresh IniFile on settingsFilePath, and each write changes one key and saves the file with
 * owner-only rights. Every save passes through written. It keeps a list of refusing files, shared
 * through a property of the application object, and calls the write-failure handler (or logs) only
 * on a file's first failure. The Get/Set pairs below fix each key's section and default.
 */
#include "Settings.h"

#include "DateSerial.h"

#include "DesktopFolders.h"
#include "Globals.h"
#include "IniFile.h"
#include "RegistryStore.h"

#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QVariant>

namespace cave::settings {

namespace {
const QString kGlobal = QStringLiteral("GlobalSettings");
const QString kGrids = QStringLiteral("Grids");
const QString kWineForm = QStringLiteral("WineForm");
const QString kSkin = QStringLiteral("Skin");
const QString kStock = QStringLiteral("Stock");

// Turns a Latin-1 literal into the key QString.
QString key(const char* name)
{
    return QLatin1String(name);
}

// Maps this header's root onto the store's root; anything other than CurrentUser becomes
// LocalMachine.
win::RegistryRoot toStore(RegistryRoot root)
{
    return root == RegistryRoot::CurrentUser ? win::RegistryRoot::CurrentUser : win::RegistryRoot::LocalMachine;
}

// Window positions live under the program key, in Forms\<formName>.
QString formsKey(const QString& formName)
{
    return programRegistryKey() + QStringLiteral("\\Forms\\") + formName;
}

// The settings may hold passwords: only their owner reads them.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A function-local static, so the handler exists on first use; an empty handler means failures are
// logged with qWarning.
WriteFailureHandler& writeFailureHandler()
{
    static WriteFailureHandler handler;
    return handler;
}

// A file that keeps refusing is reported once, until a write succeeds again.
// The program and every plug-in carry their own copy of this unit, and a
// plug-in's state lasts one call: the list lives on the one application
// object, so the session reports each file once whoever writes it.
const char kRefusingFiles[] = "cave.refusingSettingsFiles";

// Fallback list for the time before a QCoreApplication exists; it lives only in this module.
QSet<QString>& moduleRefusingFiles()
{
    static QSet<QString> files;
    return files;
}

// Prefers the application's property, so that all modules see the same list.
bool isRefusing(const QString& path)
{
    if (const QCoreApplication* app = QCoreApplication::instance())
        return app->property(kRefusingFiles).toStringList().contains(path);
    return moduleRefusingFiles().contains(path);
}

// Reads the list, drops path, appends it again when refusing and writes the list back, so a path
// appears at most once.
void setRefusing(const QString& path, bool refusing)
{
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QStringList files = app->property(kRefusingFiles).toStringList();
        files.removeAll(path);
        if (refusing)
            files.append(path);
        app->setProperty(kRefusingFiles, files);
    } else if (refusing) {
        moduleRefusingFiles().insert(path);
    } else {
        moduleRefusingFiles().remove(path);
    }
}

// Returns whether the write succeeded. A success clears the path's refusing mark. A failure is
// reported only when the path was not already marked: three failing writes in a row give one
// report, and a success between two failures allows a second.
bool written(const QString& path, const Status& status)
{
    if (status) {
        if (isRefusing(path))
            setRefusing(path, false);
        return true;
    }
    if (!isRefusing(path)) {
        setRefusing(path, true);
        if (writeFailureHandler())
            writeFailureHandler()(path, status.error());
        else
            qWarning().noquote() << path << status.error();
    }
    return false;
}

// Saves with owner-only rights and records the outcome under the file's own path.
bool saveSettings(const ini::IniFile& file)
{
    return written(file.path(), file.save(kOwnerOnly));
}
} // namespace

// Moves the old handler out before storing the new one and hands it back, so a caller can restore
// it later.
WriteFailureHandler setWriteFailureHandler(WriteFailureHandler handler)
{
    WriteFailureHandler previous = std::move(writeFailureHandler());
    writeFailureHandler() = std::move(handler);
    return previous;
}

// Acts only on an existing file that has some right beyond owner read and write, and then sets
// exactly those two.
void tightenSettingsFile()
{
    const QString path = settingsFilePath();
    if (QFileInfo(path).isFile() && (QFile::permissions(path) & ~kOwnerOnly) != 0)
        QFile::setPermissions(path, kOwnerOnly);
}

// Uses the common app data folder, so every user of the machine shares one settings file.
QString settingsFilePath()
{
    return win::commonAppDataFolder() + QStringLiteral("/Corkhaven/settings.ini");
}

QString programRegistryKey()
{
    return QStringLiteral("Software\\Mirelon\\Corkhaven 2");
}

// Each read opens the file afresh; nothing is cached between calls, which keeps other modules'
// writes visible.
bool IniReadBool(const QString& section, const QString& k, bool def)
{
    return ini::IniFile(settingsFilePath()).readBool(section, k, def);
}

QString IniReadString(const QString& section, const QString& k, const QString& def)
{
    return ini::IniFile(settingsFilePath()).readString(section, k, def);
}

int IniReadInteger(const QString& section, const QString& k, int def)
{
    return ini::IniFile(settingsFilePath()).readInteger(section, k, def);
}

// Changes one key on a fresh IniFile and saves it through saveSettings; the result says whether
// the save succeeded.
bool IniWriteBool(const QString& section, const QString& k, bool value)
{
    ini::IniFile file(settingsFilePath());
    file.writeBool(section, k, value);
    return saveSettings(file);
}

bool IniWriteString(const QString& section, const QString& k, const QString& value)
{
    ini::IniFile file(settingsFilePath());
    file.writeString(section, k, value);
    return saveSettings(file);
}

bool IniWriteInteger(const QString& section, const QString& k, int value)
{
    ini::IniFile file(settingsFilePath());
    file.writeInteger(section, k, value);
    return saveSettings(file);
}

QString ReadRegistryString(RegistryRoot root, const QString& subkey, const QString& name, const QString& def)
{
    // An empty subkey reads the program key itself; otherwise the subkey is joined with a
    // backslash, so "Forms" gives the program key followed by "\Forms".
    const QString path = subkey.isEmpty() ? programRegistryKey() : programRegistryKey() + QLatin1Char('\\') + subkey;
    // A missing value gives def.
    return win::RegistryStore::readString(toStore(root), path, name).value_or(def);
}

bool LoadFormPosition(const QString& formName, FormPosition& position)
{
    // Positions are kept per user.
    const auto root = win::RegistryRoot::CurrentUser;
    const QString path = formsKey(formName);
    // A form that was never saved reports false and leaves position untouched.
    if (!win::RegistryStore::keyExists(root, path))
        return false;
    // Only values present in the store overwrite the caller's fields.
    const auto take = [&](const char* name, int& target) {
        if (const auto value = win::RegistryStore::readInteger(root, path, QLatin1String(name)))
            target = *value;
    };
    take("Left", position.left);
    take("Top", position.top);
    take("Width", position.width);
    take("Height", position.height);
    // Maximized goes through an int so that take can fill it; the caller's flag stands when the
    // value is absent, and any nonzero value reads as maximised.
    int maximised = position.maximised ? 1 : 0;
    take("Maximized", maximised);
    position.maximised = maximised != 0;
    return true;
}

void SaveFormPosition(const QString& formName, const FormPosition& position)
{
    const auto root = win::RegistryRoot::CurrentUser;
    // All five values are written in one call. Its outcome is recorded under the store's file
    // path, so failures get the same once-only report as the settings file.
    written(win::RegistryStore::filePath(root),
            win::RegistryStore::writeIntegers(root, formsKey(formName),
                                              {{QStringLiteral("Left"), position.left},
                                               {QStringLiteral("Top"), position.top},
                                               {QStringLiteral("Width"), position.width},
                                               {QStringLiteral("Height"), position.height},
                                               {QStringLiteral("Maximized"), position.maximised ? 1 : 0}}));
}

int todayDateSerial()
{
    return dateSerial(QDate::currentDate());
}

// GlobalSettings
int GetFormTransparency()
{
    return IniReadInteger(kGlobal, key("FormTransparency"), 255);
}
void SetFormTransparency(int value)
{
    IniWriteInteger(kGlobal, key("FormTransparency"), value);
}
int GetCheckForUpdateEvery()
{
    return IniReadInteger(kGlobal, key("CheckForUpdateEvery"), 10);
}

// A stored 0 and a missing key both read as today's serial.
int GetLastUpdate()
{
    const int value = IniReadInteger(kGlobal, key("LastUpdate"), 0);
    return value == 0 ? todayDateSerial() : value;
}

void SetLastUpdate(int serial)
{
    IniWriteInteger(kGlobal, key("LastUpdate"), serial);
}
void SetDatabasePath(const QString& folder)
{
    IniWriteString(kGlobal, key("DatabasePath"), folder);
}

// Defaults to the documents folder when the key is missing; the result always gets a trailing
// slash.
QString GetSaveFolder()
{
    return win::withTrailingSlash(IniReadString(kGlobal, key("SaveFolder"), win::myDocumentsFolder()));
}

// Unlike the save folder, an empty stored value also falls back to the pictures folder.
QString GetLabelsPicturePath()
{
    QString folder = IniReadString(kGlobal, key("LabelsPicturePath"), QString());
    if (folder.isEmpty())
        folder = win::myPicturesFolder();
    return win::withTrailingSlash(folder);
}

QString GetLanguage()
{
    // The first read, defaulting to empty, returns any non-empty code; only otherwise is the key
    // read again with "FR" as its default.
    const QString code = IniReadString(kGlobal, key("Language"), QString());
    if (!code.isEmpty())
        return code;
    return IniReadString(kGlobal, key("Language"), QStringLiteral("FR"));
}

void SetLanguage(const QString& code)
{
    IniWriteString(kGlobal, key("Language"), code);
}
QString GetLanguageFile()
{
    return IniReadString(kGlobal, key("LanguageFile"), QString());
}
QString GetLastSavedGrid()
{
    return IniReadString(kGlobal, key("LastSavedGrid"), QString());
}
bool GetDisplayStatsAtStartup()
{
    return IniReadBool(kGlobal, key("DisplayStatsAtStartup"), true);
}
void SetDisplayStatsAtStartup(bool value)
{
    IniWriteBool(kGlobal, key("DisplayStatsAtStartup"), value);
}
bool GetApplicationFullScreen()
{
    return IniReadBool(kGlobal, key("ApplicationFullScreen"), false);
}
bool GetDoubleBuffered()
{
    return IniReadBool(kGlobal, key("DoubleBuffered"), true);
}
bool GetAutoBackup()
{
    return IniReadBool(kGlobal, key("AutoBackup"), true);
}
bool GetOneBackupPerDay()
{
    return IniReadBool(kGlobal, key("OneBackupPerDay"), true);
}
int GetLastBackup()
{
    return IniReadInteger(kGlobal, key("LastBackup"), 39500);
}
void SetLastBackup(int serial)
{
    IniWriteInteger(kGlobal, key("LastBackup"), serial);
}
bool GetFirstStart()
{
    return IniReadBool(kGlobal, key("FirstStart"), true);
}
void SetFirstStart(bool value)
{
    IniWriteBool(kGlobal, key("FirstStart"), value);
}
bool GetShowInternetLookupAssistant()
{
    return IniReadBool(kGlobal, key("ShowInternetLookupAssistant"), true);
}
void SetShowInternetLookupAssistant(bool value)
{
    IniWriteBool(kGlobal, key("ShowInternetLookupAssistant"), value);
}
bool GetAutoSendWineFormToWeb()
{
    return IniReadBool(kGlobal, key("AutoSendWineFormToWeb"), false);
}
// Falls back to the account constants of Globals.h when the key is missing.
QString GetDatabaseUser()
{
    return IniReadString(kGlobal, key("DatabaseUser"), QLatin1String(kDefaultDatabaseUser));
}
QString GetDatabasePassword()
{
    return IniReadString(kGlobal, key("DatabasePassword"), QLatin1String(kDefaultDatabasePassword));
}

// Grids
bool GetDisplayDrinkWinePictogram()
{
    return IniReadBool(kGrids, key("DisplayDrinkWinePictogram"), true);
}
void SetDisplayDrinkWinePictogram(bool value)
{
    IniWriteBool(kGrids, key("DisplayDrinkWinePictogram"), value);
}
bool GetUseSavedGrid()
{
    return IniReadBool(kGrids, key("UseSavedGrid"), false);
}
void SetUseSavedGrid(bool value)
{
    IniWriteBool(kGrids, key("UseSavedGrid"), value);
}
bool GetHide0StockWine()
{
    return IniReadBool(kGrids, key("Hide0StockWine"), false);
}
void SetHide0StockWine(bool value)
{
    IniWriteBool(kGrids, key("Hide0StockWine"), value);
}
bool GetGridDisplayLabel()
{
    return IniReadBool(kGrids, key("GridDisplayLabel"), false);
}
void SetGridDisplayLabel(bool value)
{
    IniWriteBool(kGrids, key("GridDisplayLabel"), value);
}
int GetGridDisplayLabelHeight()
{
    return IniReadInteger(kGrids, key("GridDisplayLabelHeight"), 40);
}
int GetGridDisplayLabelWidth()
{
    return IniReadInteger(kGrids, key("GridDisplayLabelWidth"), 40);
}
bool GetGroupAdjustOrder()
{
    return IniReadBool(kGrids, key("GroupAdjustOrder"), true);
}
bool GetGridDisplayEntries()
{
    return IniReadBool(kGrids, key("GridDisplayEntries"), false);
}
void SetGridDisplayEntries(bool value)
{
    IniWriteBool(kGrids, key("GridDisplayEntries"), value);
}
bool GetGridDisplayDrinkedWines()
{
    return IniReadBool(kGrids, key("GridDisplayDrinkedWines"), false);
}
void SetGridDisplayDrinkedWines(bool value)
{
    IniWriteBool(kGrids, key("GridDisplayDrinkedWines"), value);
}
bool GetLockMainGridWhenOpeningForm()
{
    return IniReadBool(kGrids, key("LockMainGridWhenOpeningForm"), false);
}
bool GetGridRefreshLock()
{
    return IniReadBool(kGrids, key("GridRefreshLock"), false);
}
int GetDisplayWineColorInGrid()
{
    return IniReadInteger(kGrids, key("DisplayWineColorInGrid"), 2);
}
void SetDisplayWineColorInGrid(int value)
{
    IniWriteInteger(kGrids, key("DisplayWineColorInGrid"), value);
}
bool GetGridDisplayMenus()
{
    return IniReadBool(kGrids, key("GridDisplayMenus"), false);
}
QString GetLastGridName()
{
    return IniReadString(kGrids, key("LastGridName"), QString());
}
void SetLastGridName(const QString& value)
{
    IniWriteString(kGrids, key("LastGridName"), value);
}
bool GetWineryNameStyleBold()
{
    return IniReadBool(kGrids, key("WineryNameStyleBold"), false);
}
bool GetShowAllData()
{
    return IniReadBool(kGrids, key("ShowAllData"), true);
}
void SetShowAllData(bool value)
{
    IniWriteBool(kGrids, key("ShowAllData"), value);
}

// WineForm
bool GetAutomaticStars()
{
    return IniReadBool(kWineForm, key("AutomaticStars"), true);
}
int GetPictureNoteRepresentation()
{
    return IniReadInteger(kWineForm, key("PictureNoteRepresentation"), 4);
}
void SetPictureNoteRepresentation(int value)
{
    IniWriteInteger(kWineForm, key("PictureNoteRepresentation"), value);
}
int GetNotationMaxPicture()
{
    return IniReadInteger(kWineForm, key("NotationMaxPicture"), 5);
}
bool GetPictureNoteBlankLeading()
{
    return IniReadBool(kWineForm, key("PictureNoteBlankLeading"), false);
}

// Skin
QString GetSkinName()
{
    return IniReadString(kSkin, key("SkinName"), QStringLiteral("MySkin_LondonLiquidSky"));
}
void SetSkinName(const QString& value)
{
    IniWriteString(kSkin, key("SkinName"), value);
}

// Stock
bool GetAutoRemoveStock()
{
    return IniReadBool(kStock, key("AutoRemoveStock"), true);
}

} // namespace cave::settings
