// The backup taken when the main window closes: the policy that decides it,
// the archive's name and the steps around the archive itself.
#pragma once

#include <QDateTime>
#include <QString>

class QWidget;

namespace cave::backup {

// Once a day: when LastBackup is not today (AutoBackup not consulted);
// otherwise AutoBackup alone.
bool shouldAutoSave(bool oneBackupPerDay, bool autoBackup, int lastBackup, int today);
// The same from the settings and today's date.
bool ShouldAutoSave();

// <saveFolder>"corkhaven_dd-mm-yyyy-hh-mm-ss.zip"; saveFolder ends with '/'.
QString backupArchiveName(const QString& saveFolder, const QDateTime& when);

// Disconnects the shared data module, archives the database file into the
// save folder and reconnects, with the wait window centred on `centreOn`
// showing the progress. Partial archives an interrupted backup left behind
// are deleted first. On success LastBackup becomes today and the message
// "DatabaseSaved" names the archive; a failure keeps any older archive,
// changes nothing else and is shown ("BackupFailed": the archive and why).
// Answers whether the archive was written.
bool AutoSaveDatabase(QWidget* centreOn = nullptr);

} // namespace cave::backup
