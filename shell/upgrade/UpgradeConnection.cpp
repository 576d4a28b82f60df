/*
 * Gives the schema upgrade its own database connection and tells whether a database file is
 * already open in this process. Each UpgradeConnection registers a Firebird connection under a
 * name no other instance uses, logs in with the configured account or the built-in default, and
 * removes that name again in its destructor. hasOpenConnection checks every registered connection
 * against the given file.
 */
#include "UpgradeConnection.h"

#include "Globals.h"

#include <QFileInfo>
#include <QStringList>

#include <atomic>

namespace cave::upgrade {

namespace {

QString orDefault(const QString& value, const char* fallback)
{
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

} // namespace

UpgradeConnection::UpgradeConnection(const QString& path)
{
    // Each instance gets a different connection name, so one upgrade connection never replaces
    // another in Qt's registry.
    static std::atomic<int> counter{0};
    m_name = QStringLiteral("cave-upgrade-%1").arg(++counter);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
    m_db.setDatabaseName(path);
    m_db.setUserName(orDefault(globals().databaseUser, kDefaultDatabaseUser));
    m_db.setPassword(orDefault(globals().databasePassword, kDefaultDatabasePassword));
    m_db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=NONE"));
    // A missing file leaves the connection closed, and isOpen() reports it.
    if (QFileInfo::exists(path))
        m_db.open();
}

bool hasOpenConnection(const QString& path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath is empty when the file does not exist, and no open connection can then be
    // on it.
    if (file.isEmpty())
        return false;
    const QStringList names = QSqlDatabase::connectionNames();
    for (const QString& name : names) {
        // The false argument looks up the connection without opening it.
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen() && QFileInfo(db.databaseName()).canonicalFilePath() == file)
            return true;
    }
    return false;
}

UpgradeConnection::~UpgradeConnection()
{
    m_db.close();
    // The handle is dropped before removeDatabase, because Qt warns when a connection being
    // removed is still referenced.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

} // namespace cave::upgrade
