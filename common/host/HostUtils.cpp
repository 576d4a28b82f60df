/*
 * Finds the database folder, writes the log, copies and moves files, and opens help for the
 * program and its plug-ins. FindDatabasePath walks the configured places in order: the user
 * registry value, the machine registry value, then the settings file. It stops at the first
 * non-blank one, and copies a registry hit that holds the database into the settings. Only when
 * nothing is configured does it probe the default folders for the database file. WriteLogLine
 * stamps each line with the figure from freeMemoryPercent, and MoveFileSafe removes its source
 * only after the copy succeeded.
 */
#include "HostUtils.h"

#include "CheckedWrite.h"
#include "DesktopFolders.h"
#include "Globals.h"
#include "Settings.h"
#include "ShellOpen.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace cave {

namespace {

// True only when folder is non-empty and the database file named in globals() exists in it; the
// slash is added so a value stored as "/data/cellar" still finds the file inside it.
bool holdsDatabase(const QString& folder)
{
    return !folder.isEmpty() && QFileInfo::exists(win::withTrailingSlash(folder) + globals().databaseFileName);
}

// The empty subkey reads the value on the program key itself; a missing value gives an empty
// string.
QString registryCandidate(settings::RegistryRoot root)
{
    return settings::ReadRegistryString(root, QString(), QStringLiteral("DatabasePath"), QString());
}

} // namespace

QString FindDatabasePath()
{
    // A configured folder is the only candidate: a cellar found elsewhere in
    // its place (its drive not mounted) would take the entries meant for it.
    for (const auto root : {settings::RegistryRoot::CurrentUser, settings::RegistryRoot::LocalMachine}) {
        const QString folder = registryCandidate(root);
        // Blank values such as "  " count as not configured, and the next place is tried.
        if (folder.trimmed().isEmpty())
            continue;
        // The folder is returned even without the database in it; only a folder that holds it is
        // written to the settings, so an unmounted drive leaves them untouched.
        if (holdsDatabase(folder))
            settings::SetDatabasePath(folder);
        return folder;
    }
    const QString stored =
        settings::IniReadString(QStringLiteral("GlobalSettings"), QStringLiteral("DatabasePath"), QString());
    // The stored folder is likewise returned without checking for the database.
    if (!stored.trimmed().isEmpty())
        return stored;
    // An empty base gives an empty candidate, which holdsDatabase rejects.
    const auto under = [](const QString& base, const char* sub) {
        return base.isEmpty() ? QString() : win::withTrailingSlash(base) + QLatin1String(sub);
    };
    const QString documents = win::myDocumentsFolder();
    const QString candidates[] = {
        under(win::commonAppDataFolder(), "Corkhaven/"),
        under(documents, "Corkhaven/"),
        under(documents, ""),
        // The fixed fallback folder, used only when it exists.
        under(QDir::homePath(), "Corkhaven/"),
    };
    // The first folder holding the database wins, in the order listed: common app data, the
    // documents subfolder, documents itself, then the home subfolder.
    for (const QString& folder : candidates)
        if (holdsDatabase(folder))
            return folder;
    return QString();
}

double freeMemoryPercent()
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    double total = 0, available = 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        if (parts[0] == "MemTotal:")
            total = parts[1].toDouble();
        else if (parts[0] == "MemAvailable:")
            available = parts[1].toDouble();
    }
    // Both figures are in the same unit, so the ratio needs no conversion: MemTotal 8000000 and
    // MemAvailable 2000000 give 25.0. A file without MemTotal leaves total at 0 and gives -1.
    return total > 0 ? available * 100.0 / total : -1;
}

void WriteLogLine(const QString& text)
{
    QFile log(globals().dataFolder + QStringLiteral("cave.log"));
    // A log that cannot be opened is skipped silently; logging never reports failure.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QLocale locale;
    // With free memory at 25.0 and text "first", the line reads "<short date time> | %25.0 |
    // first" followed by CR LF.
    const QString line = locale.toString(QDateTime::currentDateTime(), QLocale::ShortFormat) + QStringLiteral(" | %") +
                         QString::number(freeMemoryPercent(), 'f', 1) + QStringLiteral(" | ") + text +
                         QStringLiteral("\r\n");
    log.write(line.toUtf8());
}

Status CopyFileBlocks(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Status::failure(in.errorString());
    // Opening the target would empty the source.
    const QFileInfo to(target);
    // Compared by canonical path, so "dir/./src" and "dir/src" match; this must come before the
    // truncating open below.
    if (to.exists() && to.canonicalFilePath() == QFileInfo(source).canonicalFilePath())
        return Status::failure(QStringLiteral("source and target are the same file"));
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Status::failure(out.errorString());
    // A 5000-byte source is read as 2048, 2048 and 904 bytes, and then a read of 0 ends the loop;
    // a negative read is an error.
    char buffer[2048];
    for (;;) {
        const qint64 got = in.read(buffer, sizeof buffer);
        if (got < 0)
            return Status::failure(in.errorString());
        if (got == 0)
            break;
        if (out.write(buffer, got) != got)
            return Status::failure(out.errorString());
    }
    // Errors the device reports only when buffered data is flushed or the file closed, such as a
    // full disk, are caught here rather than lost.
    if (!out.flush())
        return Status::failure(out.errorString());
    out.close();
    if (out.error() != QFile::NoError)
        return Status::failure(out.errorString());
    return Status::success();
}

bool MoveFileSafe(const QString& source, const QString& target)
{
    const QFileInfo from(source), to(target);
    // A missing source or a folder fails before anything is touched.
    if (!from.isFile())
        return false;
    // The same file by canonical path counts as moved; copying it onto itself would empty it.
    if (to.exists() && from.canonicalFilePath() == to.canonicalFilePath())
        return true;
    // The target is replaced only by a whole copy, and the source goes only after.
    if (!copyFileWhole(source, target))
        return false;
    // If removal fails, the copy stays in place and false is returned, so both files exist.
    return QFile::remove(source);
}

QString helpFilePath()
{
    return globals().applicationFolder + QStringLiteral("help/index.html");
}

bool ShowHelpFile()
{
    return win::openLocalFile(helpFilePath());
}

bool IsAdmin()
{
    return win::isAdministrator();
}

} // namespace cave
