/*
 * Builds Firebird database files for tests and opens connections to them. createDatabase and
 * runSql put a CREATE DATABASE or CONNECT header in front of the SQL, and runIsql feeds the whole
 * script to isql through a temporary file. builtModelPath and builtStarterPath hand out
 * per-process copies of the program folder's databases. Each Connection registers a uniquely named
 * QIBASE connection and runs every statement in a transaction of its own.
 */
#include "DbTestKit.h"

#include "DbSources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryFile>

#include <atomic>

namespace cave::dbtest {

namespace {

// The array must end with a null pointer, since that is the only thing that stops the loop.
QStringList toList(const char* const* files)
{
    QStringList list;
    for (; *files; ++files)
        list << QString::fromUtf8(*files);
    return list;
}

// Makes an SQL string literal, doubling each single quote, so O'Neil becomes 'O''Neil'. The
// argument is taken by value, so replace works on the copy.
QString quoted(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Answers an empty string on success and otherwise the text to report. Stdout and stderr are
// merged, so isql's error messages end up in out. The wait is capped at 120000 ms.
QString runIsql(const QByteArray& script)
{
    QTemporaryFile file;
    // The flush makes the whole script reach the file before isql reads it. The temporary file is
    // only removed on return, after isql has finished.
    if (!file.open() || file.write(script) != script.size() || !file.flush())
        return QStringLiteral("cannot write the isql script");
    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QString::fromUtf8(generated::kIsql),
               {QStringLiteral("-b"), QStringLiteral("-q"), QStringLiteral("-i"), file.fileName()});
    if (!isql.waitForFinished(120000))
        return QStringLiteral("isql did not finish");
    const QString out = QString::fromUtf8(isql.readAll());
    if (isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0)
        return out.isEmpty() ? QStringLiteral("isql failed") : out;
    // A run whose exit code is zero still counts as failed if its output contains "Statement
    // failed".
    return out.contains(QLatin1String("Statement failed")) ? out : QString();
}

// Each file is followed by a COMMIT, so its work is committed before the next file runs. Any
// unreadable file gives an empty array, and createDatabase reads that as failure.
QByteArray filesScript(const QStringList& files)
{
    QByteArray script;
    for (const QString& name : files) {
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray();
        script += f.readAll() + "\nCOMMIT;\n";
    }
    return script;
}

} // namespace

QStringList schemaFiles()
{
    return toList(generated::kSchemaFiles);
}
QStringList dataFiles()
{
    return toList(generated::kDataFiles);
}
QStringList sampleFiles()
{
    return toList(generated::kSampleFiles);
}
QString databaseUser()
{
    return QString::fromUtf8(generated::kUser);
}
QString databasePassword()
{
    return QString::fromUtf8(generated::kPassword);
}
namespace {
// The embedded engine gives a database file to one process at a time, and
// test processes run side by side: each process works on its own copy.
QString privateCopy(const QString& name)
{
    QString folder = qEnvironmentVariable("CAVE_TEST_SANDBOX");
    if (folder.isEmpty())
        folder = QDir::tempPath();
    // For example, pid 4321 and DBREF.DAT give <folder>/cave-testkit-4321-DBREF.DAT.
    const QString copy =
        folder + QStringLiteral("/cave-testkit-%1-%2").arg(QCoreApplication::applicationPid()).arg(name);
    // The copy is made once per process and reused by every later call, so changes made through it
    // stay visible to later tests in the same process. Owner read and write are set so the copy is
    // writable even if the source is not.
    if (!QFile::exists(copy)) {
        QFile::copy(QString::fromUtf8(generated::kAppDir) + QLatin1Char('/') + name, copy);
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    return copy;
}
} // namespace

QString builtModelPath()
{
    return privateCopy(QStringLiteral("DBREF.DAT"));
}
QString builtStarterPath()
{
    return privateCopy(QStringLiteral("cave.dat"));
}

QString createDatabase(const QString& path, const QStringList& files, const QString& extraSql)
{
    QFile::remove(path);
    const QByteArray body = filesScript(files);
    // An empty file list legitimately gives an empty body, so it is only a failure when files were
    // asked for.
    if (body.isEmpty() && !files.isEmpty())
        return QStringLiteral("cannot read the SQL files");
    const QString head =
        QStringLiteral(
            "SET SQL DIALECT 3;\nCREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE 8192 DEFAULT CHARACTER SET NONE;\n")
            .arg(quoted(path), quoted(databaseUser()), quoted(databasePassword()));
    // The extra SQL runs after all the files and gets its own final COMMIT.
    return runIsql(head.toUtf8() + body + extraSql.toUtf8() + "\nCOMMIT;\n");
}

QString runSql(const QString& path, const QString& sql)
{
    const QString head = QStringLiteral("CONNECT %1 USER %2 PASSWORD %3;\n")
                             .arg(quoted(path), quoted(databaseUser()), quoted(databasePassword()));
    return runIsql(head.toUtf8() + sql.toUtf8() + "\nCOMMIT;\n");
}

Connection::Connection(const QString& path)
{
    // The counter gives names like dbtest-1 and dbtest-2, so several Connection objects can be
    // open at once. The result of open is not checked here; isOpen and lastError report it.
    static std::atomic<int> counter{0};
    m_name = QStringLiteral("dbtest-%1").arg(++counter);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
    m_db.setDatabaseName(path);
    m_db.setUserName(databaseUser());
    m_db.setPassword(databasePassword());
    m_db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=NONE"));
    m_db.open();
}

Connection::~Connection()
{
    m_db.close();
    // The handle is dropped before removeDatabase, because Qt warns about a connection that is
    // still in use if any QSqlDatabase still refers to it.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

QString Connection::lastError() const
{
    // m_error is cleared at the start of each rows or exec call, so it only ever holds the latest
    // statement's error.
    return m_error.isEmpty() ? m_db.lastError().text() : m_error;
}

QVariant Connection::scalar(const QString& sql)
{
    const QList<QVariantList> all = rows(sql);
    return all.isEmpty() || all.first().isEmpty() ? QVariant() : all.first().first();
}

QList<QVariantList> Connection::rows(const QString& sql)
{
    QList<QVariantList> result;
    // The query lives in the inner scope, so it is destroyed before the commit ends the read
    // transaction. On an error, result stays empty.
    m_db.transaction();
    {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        m_error.clear();
        if (!q.exec(sql))
            m_error = q.lastError().text();
        else {
            while (q.next()) {
                QVariantList row;
                for (int i = 0; i < q.record().count(); ++i)
                    row << q.value(i);
                result << row;
            }
        }
    }
    m_db.commit();
    return result;
}

std::string Connection::table(const QString& sql)
{
    QStringList lines;
    for (const QVariantList& row : rows(sql)) {
        QStringList values;
        for (const QVariant& v : row) {
            // Byte arrays are decoded as UTF-8, and other values are trimmed to drop CHAR padding.
            // For example, a row (3, NULL) becomes "3|NULL", and the last line has no trailing
            // newline.
            if (v.isNull())
                values << QStringLiteral("NULL");
            else if (v.typeId() == QMetaType::QByteArray)
                values << QString::fromUtf8(v.toByteArray());
            else
                values << v.toString().trimmed();
        }
        lines << values.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char('\n')).toStdString();
}

bool Connection::exec(const QString& sql)
{
    m_db.transaction();
    bool ok = false;
    {
        QSqlQuery q(m_db);
        ok = q.exec(sql);
        m_error = ok ? QString() : q.lastError().text();
    }
    // The answer is the commit's own result; a failed statement is rolled back instead.
    if (ok)
        return m_db.commit();
    m_db.rollback();
    return false;
}

} // namespace cave::dbtest
