// The steps of one schema upgrade between an open model connection and an
// open user connection.
#pragma once

#include "SchemaObjects.h"
#include "SchemaUpgrade.h"

#include <QSqlDatabase>

namespace cave::upgrade {

class SchemaUpgrader {
  public:
    SchemaUpgrader(QSqlDatabase model, QSqlDatabase user);

    // Reads both versions into the report; true when the user's is missing
    // or differs from the model's.
    bool isNeeded();
    // Compares the versions and upgrades when they differ.
    UpgradeReport run();
    const UpgradeReport& report() const { return m_report; }

  private:
    QString userVersion();
    QString modelVersion();
    bool exec(const QString& statement);
    void addDomains();
    void upgradeTables();
    void upgradeTable(const Table& model, const Table& user);
    bool addField(const Table& table, const Field& field);
    void setNotNull(const QString& table, const Field& field, bool fillDefault);
    void alignFieldOrder(const Table& model, const QStringList& current);
    void addKeysAndIndices();
    void replaceRoutines();
    void repairTextBytes();
    bool raiseVersion(const QString& version);

    QSqlDatabase m_model;
    QSqlDatabase m_user;
    Schema m_modelSchema;
    Schema m_userSchema;
    UpgradeReport m_report;
};

} // namespace cave::upgrade
