/*
 * Decides whether the close sequence takes a backup and carries it out. ShouldAutoSave feeds the
 * stored settings and today's serial into the pure shouldAutoSave. AutoSaveDatabase disconnects
 * the shared DM_Objet, deletes stale partial archives, and zips the database file through
 * TDM_Backup while a wait window shows progress. It then records the day on success, reports
 * either outcome in a message and log line, and reconnects. The disconnect must come before the
 * zip, and reconnect runs on both the success and the failure path.
 */
#include "AutoSave.h"

#include "TDM_Backup.h"

#include "DM_Objet.h"
#include "Globals.h"
#include "HostUtils.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "MessageBox.h"
#include "Settings.h"
#include "TF_Wait.h"

#include <QApplication>
#include <QDir>
#include <QtDebug>

namespace cave::backup {

namespace {

// Style code handed unchanged to ShowLangMessage for the success message; the failure path passes
// ui::mb::IconError instead.
constexpr unsigned kInformationStyle = 64;
// The wait bar runs from 0 to this value, so a reported fraction of 0.37 moves it to 37.
constexpr int kProgressSteps = 100;

// Does nothing without a data module. A failed reconnection is only logged, so AutoSaveDatabase's
// answer still reflects the archive alone.
void reconnect()
{
    if (!DM_Objet)
        return;
    if (const Status connected = DM_Objet->ConnectDatabase(); !connected)
        WriteLogLine(QStringLiteral("Reconnect after backup failed: ") + connected.error());
}

} // namespace

// Example: with once-a-day on and lastBackup 100, today 100 gives false even when autoBackup is
// true, and today 101 gives true even when autoBackup is false.
bool shouldAutoSave(bool oneBackupPerDay, bool autoBackup, int lastBackup, int today)
{
    return oneBackupPerDay ? lastBackup != today : autoBackup;
}

bool ShouldAutoSave()
{
    using namespace settings;
    return shouldAutoSave(GetOneBackupPerDay(), GetAutoBackup(), GetLastBackup(), todayDateSerial());
}

QString backupArchiveName(const QString& saveFolder, const QDateTime& when)
{
    return saveFolder + kArchivePrefix + when.toString(QStringLiteral("dd-MM-yyyy-hh-mm-ss")) + QStringLiteral(".zip");
}

// closed is also true when there is no data module at all. If the disconnect fails, no archive is
// attempted and the failure branch reports a fixed reason instead of backup.errorString().
bool AutoSaveDatabase(QWidget* centreOn)
{
    // A file still open in the engine could be archived half-written.
    const bool closed = !DM_Objet || DM_Objet->DisconnectDatabase().ok();
    // Prefers the module's own file name; when there is no module, or its name is empty, falls
    // back to the global database path.
    const QString source =
        DM_Objet && !DM_Objet->databaseName().isEmpty() ? DM_Objet->databaseName() : globals().databasePath();
    // A fresh home may not have its Documents folder yet.
    const QString saveFolder = settings::GetSaveFolder();
    // The result is not checked; a folder that cannot be made surfaces later as TDM_Backup's
    // "Cannot create" error.
    QDir().mkpath(saveFolder);
    TDM_Backup::RemoveStalePartialArchives(saveFolder);
    const QString archive = backupArchiveName(saveFolder, QDateTime::currentDateTime());
    TDM_Backup backup;
    bool saved = false;
    if (closed) {
        // A large database takes many seconds: show that the program works.
        ui::TF_Wait wait(GetLangText(QStringLiteral("PleaseWait"), QStringLiteral("F_Wait")), centreOn);
        wait.setRange(0, kProgressSteps);
        wait.showCentred();
        // The handler captures wait by reference, which holds because ZipDatabase returns inside
        // wait's scope. Processing events while excluding user input lets the window repaint
        // without letting the user act mid-backup.
        backup.setProgressHandler([&wait](double done) {
            wait.setPosition(int(done * kProgressSteps));
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        saved = backup.ZipDatabase(source, archive);
    }
    if (saved) {
        // LastBackup moves only on success, so under the once-a-day policy a failed backup is
        // tried again at the next close.
        settings::SetLastBackup(settings::todayDateSerial());
        ShowLangMessage(kInformationStyle, QStringLiteral("DatabaseSaved"), {QDir::toNativeSeparators(archive)},
                        QStringLiteral("F_Options"));
    } else {
        const QString reason = closed ? backup.errorString() : QStringLiteral("the database is still connected.");
        qWarning().noquote() << QStringLiteral("Backup failed:") << reason;
        WriteLogLine(QStringLiteral("Backup failed: ") + reason);
        ShowLangMessage(ui::mb::IconError, QStringLiteral("BackupFailed"), {QDir::toNativeSeparators(archive), reason},
                        QStringLiteral("F_Options"));
    }
    reconnect();
    return saved;
}

} // namespace cave::backup
