/*
 * Picks a writable log folder, trying the program folder first and then the data folder. It then
 * appends one line per call to the current month's file, masking the password from the current
 * report parameters. A failure at any step drops the line without raising anything.
 */
#include "ReportLog.h"

#include "ReportParams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace cave::reports {

namespace {

bool usableFolder(const QString& folder)
{
    // mkpath creates any missing parents and answers true when the folder already exists.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    return QFileInfo(folder).isWritable();
}

QString dataFolder()
{
    const QString database = reportParams().Database;
    // Logs go beside the database file when one was given.
    if (!database.isEmpty())
        return QFileInfo(database).absolutePath();
    return qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share")) +
           QStringLiteral("/Corkhaven");
}

} // namespace

QString logFolder()
{
    // The folder is checked, and created if needed, on every call rather than remembered.
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/LOG");
    if (usableFolder(program))
        return program;
    const QString data = dataFolder() + QStringLiteral("/LOG");
    return usableFolder(data) ? data : QString();
}

void writeLogAt(const QDateTime& when, const QString& source, int level, const QString& message)
{
    try {
        const QString folder = logFolder();
        if (folder.isEmpty())
            return;
        QString text = message;
        const QString password = reportParams().Password;
        // Every occurrence of a nonempty password in the message is replaced by ***.
        if (!password.isEmpty())
            text.replace(password, QStringLiteral("***"));
        // Gives the level, five spaces, the day and time, the source padded (not cut) to 16
        // characters, then the text, ended by CR LF.
        const QString line = QStringLiteral("%1     %2 %3 %4\r\n")
                                 .arg(level)
                                 .arg(when.toString(QStringLiteral("dd HH:mm:ss")), source.leftJustified(16), text);
        // The file name carries the year and month, so each month starts a new yyyyMM.LOG file.
        QFile file(folder + QLatin1Char('/') + when.toString(QStringLiteral("yyyyMM")) + QStringLiteral(".LOG"));
        // When the file cannot be opened, the line is lost without notice.
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(line.toUtf8());
    } catch (...) {
    }
}

void WriteLog(const QString& source, int level, const QString& message)
{
    writeLogAt(QDateTime::currentDateTime(), source, level, message);
}

} // namespace cave::reports
