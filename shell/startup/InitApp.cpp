#include "InitApp.h"

#include "BackupArchives.h"
#include "CellarProbe.h"
#include "DM_Objet.h"
#include "DataErrorBoxes.h"
#include "DataFolderSetup.h"
#include "DesktopFolders.h"
#include "Globals.h"
#include "HostUtils.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "MessageBox.h"
#include "QtTranslations.h"
#include "Settings.h"
#include "SingleInstance.h"
#include "StartupSettings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLatin1String>

#include <cstdio>
#include <cstdlib>

namespace cave::shell {

namespace {

bool dataModuleExists()
{
    return DM_Objet != nullptr;
}

// A cellar the engine finds damaged, with its reason.
struct DamagedCellar {
    QString reason;
};

// Connected only to a cellar that reads whole: the main window would open on
// a damaged one and each of its reads would fail again.
void connectSharedDataModule()
{
    DM_Objet = new TDM_Objet();
    if (const Status connected = DM_Objet->ConnectDatabase(); !connected) {
        if (isDamageReport(connected.error()))
            throw DamagedCellar{connected.error()};
        throw DataError(connected.error());
    }
    const QString unread = readWholeCellar(DM_Objet->database());
    if (unread.isEmpty())
        return;
    if (isDamageReport(unread))
        throw DamagedCellar{unread};
    qWarning().noquote() << unread;
}

// Names the damage and the newest backup of the save folder, from which the
// user can restore the cellar.
void showDamagedCellar(const QString& reason)
{
    const QString database = QDir::toNativeSeparators(globals().databasePath());
    const QString saveFolder = settings::GetSaveFolder();
    const QString archive = backup::newestBackupArchive(saveFolder);
    if (archive.isEmpty())
        ShowLangMessage(ui::mb::IconError, QStringLiteral("DatabaseDamagedNoBackup"),
                        {database, reason, QDir::toNativeSeparators(saveFolder)});
    else
        ShowLangMessage(ui::mb::IconError, QStringLiteral("DatabaseDamaged"),
                        {database, reason, QDir::toNativeSeparators(archive)});
}

UpdateHook& updateHook()
{
    static UpdateHook hook = [] { return false; };
    return hook;
}

QString databaseNameForError()
{
    return dataModuleExists() ? DM_Objet->databaseName() : QString();
}

// The engine's reason (permission denied, not a database...) on a line of its own.
void showInternalError(const QString& reason)
{
    QString text = QStringLiteral("Internal Error : Except in init_app call : code = ") +
                   QString::number(globals().startupStep) + QStringLiteral("\r\nDB=") + databaseNameForError();
    if (!reason.isEmpty())
        text += QStringLiteral("\r\n") + reason;
    ui::plainMessageBox(text, globals().applicationTitle, ui::mb::TopMost | ui::mb::SystemModal | ui::mb::IconError);
}

// The data folder that could not be prepared, and why.
struct Preparation {
    QString folder;
    QString failure;
};

// A true first start (no cellar anywhere, no database folder configured)
// prepares the default data folder from the program folder, as ./run does. A
// configured folder that lacks the cellar (an unmounted drive) stays the data
// folder, so the start stops naming it and nothing is created.
Preparation setFolders()
{
    Globals& g = globals();
    g.databaseFileName = QStringLiteral("cave.dat");
    g.applicationFolder = win::withTrailingSlash(QCoreApplication::applicationDirPath());
    g.imagesFolder = g.applicationFolder + QStringLiteral("Images/");
    Preparation preparation;
    QString found = FindDatabasePath();
    if (found.isEmpty()) {
        preparation.folder = defaultDataFolder();
        if (const Status prepared = prepareDataFolder(g.applicationFolder, preparation.folder); prepared)
            found = preparation.folder;
        else
            preparation.failure = prepared.error();
    }
    // No folder found: the test looks at the root folder, as the search left nothing.
    g.dataFolder = found.isEmpty() ? QStringLiteral("/") : win::withTrailingSlash(found);
    g.labelPicturesFolder = settings::GetLabelsPicturePath();
    return preparation;
}

void useSystemLanguage()
{
    Globals& g = globals();
    g.languageCode = systemLanguageCode();
    g.languageFile = FindLanguageFile();
}

// What the warning names when no file was chosen: the first file of the
// program folder that cannot be read (it may be the one looked for), else
// the pattern searched and the code.
QString missingLanguageFileName()
{
    const QDir folder(globals().applicationFolder);
    for (const QString& name : folder.entryList({QStringLiteral("*.ISL")}, QDir::Files, QDir::Name)) {
        if (languageFileState(folder.filePath(name)) == LanguageFileState::Damaged)
            return name;
    }
    return QStringLiteral("*.ISL (%1)").arg(globals().languageCode);
}

// A missing or damaged language file is left for the English texts; one cut
// short is kept, its missing texts shown in English.
void checkLanguageFile()
{
    Globals& g = globals();
    const QString name = g.languageFile.isEmpty() ? missingLanguageFileName() : g.languageFile;
    const QString path = g.applicationFolder + name;
    switch (languageFileState(path)) {
    case LanguageFileState::Whole:
        return;
    case LanguageFileState::CutShort:
        ShowLangMessage(ui::mb::IconWarning, QStringLiteral("LanguageFileCutShort"), {path});
        return;
    case LanguageFileState::Damaged:
        g.languageFile.clear();
        // The English file itself damaged: the same words, plain.
        if (GetLangMessage(QStringLiteral("LanguageFileDamaged"), {path}).isEmpty())
            ui::plainMessageBox(QStringLiteral("Language file damaged: ") + path, QStringLiteral("Error"),
                                ui::mb::TopMost | ui::mb::SystemModal | ui::mb::IconWarning);
        else
            ShowLangMessage(ui::mb::IconWarning, QStringLiteral("LanguageFileDamaged"), {path});
        return;
    case LanguageFileState::Missing:
        break;
    }
    ui::plainMessageBox(QStringLiteral("Language filename not found:") + path, QStringLiteral("Error"),
                        ui::mb::TopMost | ui::mb::SystemModal | ui::mb::IconWarning);
    g.languageFile.clear();
}

void setTitle()
{
    Globals& g = globals();
    if (!g.languageFile.isEmpty())
        g.applicationTitle = GetLangText(QStringLiteral("ApplicationName"));
    if (g.applicationTitle.isEmpty())
        g.applicationTitle = QStringLiteral("Corkhaven");
}

} // namespace

void setUpdateHook(UpdateHook hook)
{
    updateHook() = hook ? std::move(hook) : UpdateHook([] { return false; });
}

bool runUpdateHook()
{
    return updateHook()();
}

bool isUpdateDue(int checkEveryDays, int lastUpdateSerial, int todaySerial)
{
    return checkEveryDays != 0 && todaySerial >= lastUpdateSerial + checkEveryDays;
}

bool InitApp()
{
    Globals& g = globals();
    ui::installDataErrorBoxes();
    try {
        g.startupStep = 1;
        const Preparation preparation = setFolders();

        g.startupStep = 2;
        if (!LoadStartupSettings()) {
            if (g.debugLog)
                WriteLogLine(
                    QStringLiteral("!!! Erreur lors du chargement des informations de la base de registre => ARRET !"));
            ShowLangMessage(16, QStringLiteral("RegistryAccessError"));
            std::exit(1);
        }
        settings::tightenSettingsFile();
        if (!preparation.failure.isEmpty()) {
            // No settings yet: the settings' own default ("FR") would speak for no one.
            if (!QFileInfo::exists(settings::settingsFilePath()))
                useSystemLanguage();
            ShowLangMessage(ui::mb::IconError, QStringLiteral("DataFolderNotPrepared"),
                            {QDir::toNativeSeparators(preparation.folder), preparation.failure});
            return false;
        }
        ui::useQtTranslations(languageCodeInUse());

        g.startupStep = 5;
        if (!QFileInfo(g.databasePath()).isFile()) {
            g.startupStep = 6;
            ShowLangMessage(48, QStringLiteral("DatabaseFileNotFound"), {g.databasePath()});
            return false;
        }
        if (g.debugLog) {
            WriteLogLine(QStringLiteral("* - * - * - * - * - * - * - * - * - * - * - * - * - * - * - * - "));
            WriteLogLine(QStringLiteral("Chargement de la base de registre effectué."));
        }

        g.startupStep = 3;
        checkLanguageFile();

        g.startupStep = 4;
        setTitle();

        g.startupStep = 7;
        g.databaseUser = settings::GetDatabaseUser();
        g.databasePassword = settings::GetDatabasePassword();
        connectSharedDataModule();

        g.startupStep = 8;
        if (IsAdmin() &&
            isUpdateDue(settings::GetCheckForUpdateEvery(), settings::GetLastUpdate(), settings::todayDateSerial()) &&
            !settings::GetFirstStart() && runUpdateHook()) {
            g.startupStep = 9;
            return false;
        }

        g.startupStep = 10;
        if (!g.languageCode.isEmpty())
            settings::SetLanguage(g.languageCode);
        return true;
    } catch (const DamagedCellar& damaged) {
        showDamagedCellar(damaged.reason);
    } catch (const DataError& error) {
        showInternalError(error.message());
    } catch (const std::exception& error) {
        showInternalError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showInternalError(QString());
    }
    releaseSharedDataModule();
    return false;
}

void showLockRefused(const win::SingleInstance& instance)
{
    Globals& g = globals();
    g.applicationFolder = win::withTrailingSlash(QCoreApplication::applicationDirPath());
    if (QFileInfo::exists(settings::settingsFilePath()))
        InitLanguage();
    else
        useSystemLanguage();
    setTitle();
    const QString lockFile = QDir::toNativeSeparators(instance.lockFile());
    const QString computer = instance.otherComputer();
    // The terminal hears it too: the box may not show without a desktop.
    const auto alsoOnStandardError = [](const QString& key, const QStringList& args) {
        fprintf(stderr, "%s\n", qPrintable(GetLangMessage(key, args)));
    };
    if (instance.heldByOtherComputer()) {
        const QStringList args{lockFile, computer};
        alsoOnStandardError(QStringLiteral("LockHeldByOtherComputer"), args);
        ShowLangMessage(ui::mb::IconError, QStringLiteral("LockHeldByOtherComputer"), args);
        return;
    }
    const QStringList args{lockFile, instance.failure(), computer};
    if (instance.leftBehind() && !computer.isEmpty()) {
        alsoOnStandardError(QStringLiteral("LockOfOtherComputerLeftBehind"), args);
        ShowLangMessage(ui::mb::IconError, QStringLiteral("LockOfOtherComputerLeftBehind"), args);
    } else if (instance.leftBehind()) {
        alsoOnStandardError(QStringLiteral("LockLeftBehind"), args);
        ShowLangMessage(ui::mb::IconError, QStringLiteral("LockLeftBehind"), args);
    } else {
        alsoOnStandardError(QStringLiteral("LockNotWritten"), args);
        ShowLangMessage(ui::mb::IconError, QStringLiteral("LockNotWritten"), args);
    }
}

void releaseSharedDataModule()
{
    if (!DM_Objet)
        return;
    static_cast<void>(DM_Objet->DisconnectDatabase());
    delete DM_Objet;
    DM_Objet = nullptr;
}

} // namespace cave::shell
