// A connection of the schema upgrade of its own: a uniquely named QIBASE
// connection to one database file with the configured account, removed
// again when the object goes.
#pragma once

#include <QSqlDatabase>
#include <QString>

namespace cave::upgrade {

class UpgradeConnection {
  public:
    explicit UpgradeConnection(const QString& path);
    ~UpgradeConnection();
    UpgradeConnection(const UpgradeConnection&) = delete;
    UpgradeConnection& operator=(const UpgradeConnection&) = delete;

    bool isOpen() const { return m_db.isOpen(); }
    QSqlDatabase& db() { return m_db; }

  private:
    QString m_name;
    QSqlDatabase m_db;
};

// True while a connection of this process, of any module, is open on the
// database file at `path`.
bool hasOpenConnection(const QString& path);

} // namespace cave::upgrade
