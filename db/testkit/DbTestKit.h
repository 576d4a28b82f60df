// Test helpers over real Firebird files: build a database from the shipped
// SQL (or any SQL) with isql-fb, and open uniquely named QIBASE connections.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <string>

namespace cave::dbtest {

QStringList schemaFiles();
QStringList dataFiles();
QStringList sampleFiles();

QString databaseUser();
QString databasePassword();

// The built model and starter databases of the program folder.
QString builtModelPath();
QString builtStarterPath();

// Creates a database at `path` (replacing any file there) and runs the
// given files, then `extraSql`. Answers empty on success, else isql's text.
QString createDatabase(const QString& path, const QStringList& files, const QString& extraSql = QString());

// Runs SQL text on an existing database; empty on success, else isql's text.
QString runSql(const QString& path, const QString& sql);

// An open connection to a database file, removed again on destruction.
class Connection {
  public:
    explicit Connection(const QString& path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const { return m_db.isOpen(); }
    // The last statement's error, else the connection's.
    QString lastError() const;
    QSqlDatabase& db() { return m_db; }

    // First column of the first row (invalid QVariant on error or no row).
    QVariant scalar(const QString& sql);
    // Every row's values; a failing statement gives no rows.
    QList<QVariantList> rows(const QString& sql);
    // The rows as text, one line per row, values joined by "|", NULL as
    // "NULL": compact to compare and readable in a failure message.
    std::string table(const QString& sql);
    // Runs one statement in its own transaction; false on error.
    bool exec(const QString& sql);

  private:
    QString m_name;
    QString m_error;
    QSqlDatabase m_db;
};

} // namespace cave::dbtest
