/*
 * Gives tests paths, files and environments inside the per-process sandbox whose root the test
 * entry puts in CAVE_TEST_SANDBOX. sandboxRoot, makeTempFolder and programEnvironment return or
 * take folder paths ending in '/', so callers append names directly. The file helpers create
 * missing parent folders and report failure as false or empty bytes.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <sys/stat.h>

#include <atomic>

namespace cave::test {

namespace {
QString withSlash(QString s)
{
    // An empty string stays empty, so an unset variable turns later paths into paths relative to
    // the working folder.
    if (!s.isEmpty() && !s.endsWith(QLatin1Char('/')))
        s += QLatin1Char('/');
    return s;
}
} // namespace

QString sandboxRoot()
{
    return withSlash(qEnvironmentVariable("CAVE_TEST_SANDBOX"));
}

QString makeTempFolder(const QString& hint)
{
    // Atomic and pre-incremented, so names are unique within the process: with hint "db" the first
    // call gives <root>tmp/db1/.
    static std::atomic<int> counter{0};
    const QString path = sandboxRoot() + QStringLiteral("tmp/") + (hint.isEmpty() ? QStringLiteral("t") : hint) +
                         QString::number(++counter);
    // Clears whatever an earlier process left at that path, so the folder starts empty.
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return withSlash(path);
}

QString appFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("CAVE_APP_DIR");
    // The environment variable wins over the path fixed at build time.
    return withSlash(fromEnvironment.isEmpty() ? QStringLiteral(CAVE_BUILD_APP_DIR) : fromEnvironment);
}

QString sourceFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("CAVE_SOURCE_DIR");
    return withSlash(fromEnvironment.isEmpty() ? QStringLiteral(CAVE_BUILD_SOURCE_DIR) : fromEnvironment);
}

QProcessEnvironment programEnvironment(const QString& root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // `root` must already end in '/': "/s/" gives "/s/home".
    env.insert(QStringLiteral("HOME"), root + QStringLiteral("home"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("config"));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), root + QStringLiteral("etc"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("run"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("CORKHAVEN_MSGBOX"), root + QStringLiteral("messages.txt"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    return env;
}

bool copyFile(const QString& from, const QString& to)
{
    // QFile::copy fails when the target exists, hence the removal first.
    QFile::remove(to);
    QDir().mkpath(QFileInfo(to).absolutePath());
    // Owner read and write, so a read-only fixture still gives a writable copy.
    return QFile::copy(from, to) && QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as failure.
    return f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

quint64 fileIdentity(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

QString takeMessageKeys(const QString& path)
{
    QStringList keys;
    for (const QString& line : QString::fromUtf8(readFile(path)).split(QLatin1Char('\n'))) {
        if (!line.isEmpty())
            keys << line.section(QLatin1Char('\t'), 0, 0);
    }
    // Emptied so the next call sees only boxes recorded after this one.
    writeFile(path, QByteArray());
    return keys.join(QLatin1Char('\n'));
}

QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Waits at most 60 seconds; if pdftotext cannot start, the output is empty.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace cave::test
