/*
 * Builds a throwaway folder tree under root and an environment that points the program's home, XDG
 * folders and message-box file into it. prepare must run first: it wipes root, recreates the
 * folders, writes a minimal settings file and copies the cellar and the model database into
 * data(). environment() then gives a child process the variables that make it use that tree.
 */
#include "BenchSandbox.h"

#include <QDir>
#include <QFile>

namespace cave::bench {

bool BenchSandbox::prepare(const QString& cellar, const QString& appFolder) const
{
    // Everything under root is deleted before anything is made, so root must name a folder that
    // holds nothing else worth keeping; the mkpath calls rely on root ending with '/'.
    QDir(root).removeRecursively();
    for (const char* sub : {"home", "data/Corkhaven", "config", "etc", "run", "cache"})
        QDir().mkpath(root + QLatin1String(sub));
    // Owner-only access, the mode an XDG runtime folder is expected to have and that Qt checks
    // before using it.
    QFile::setPermissions(root + QStringLiteral("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile settings(data() + QStringLiteral("settings.ini"));
    if (!settings.open(QIODevice::WriteOnly))
        return false;
    settings.write("[GlobalSettings]\nLanguage=EN\nFirstStart=0\nDisplayStatsAtStartup=0\nAutoBackup=0\n"
                   "OneBackupPerDay=0\n");
    settings.close();
    // False when either copy fails; the settings file is already written by then.
    return QFile::copy(cellar, data() + QStringLiteral("cave.dat")) &&
           QFile::copy(appFolder + QStringLiteral("/DBREF.DAT"), data() + QStringLiteral("DBREF.DAT"));
}

QProcessEnvironment BenchSandbox::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), root + QStringLiteral("home"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("config"));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), root + QStringLiteral("etc"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("run"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("cache"));
    env.insert(QStringLiteral("CORKHAVEN_MSGBOX"), root + QStringLiteral("boxes.txt"));
    // A platform the caller chose is kept; otherwise the program runs with no display.
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

} // namespace cave::bench
