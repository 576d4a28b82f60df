#include "DatabaseIntegrity.h"

#include "CounterRebuild.h"
#include "DM_Objet.h"
#include "Language.h"
#include "MessageBox.h"
#include "OrphanCleanup.h"
#include "SchemaUpgrade.h"

#include <QDebug>

namespace cave::integrity {

namespace {

// Leaves the data module connected or not, as it was found.
class ConnectionScope {
public:
    explicit ConnectionScope(TDM_Objet& dm) : m_dm(dm), m_wasConnected(dm.connected()) {}
    ~ConnectionScope()
    {
        try {
            if (!m_wasConnected)
                m_dm.DisconnectDatabase();
            else if (!m_dm.connected())
                m_dm.ConnectDatabase();
        } catch (const DataError& error) {
            qWarning().noquote() << error.message();
        }
    }
    ConnectionScope(const ConnectionScope&) = delete;
    ConnectionScope& operator=(const ConnectionScope&) = delete;

    // The upgrade runs on connections of its own, with this one closed.
    void release() { m_dm.DisconnectDatabase(); }
    void acquire()
    {
        if (!m_dm.connected())
            m_dm.ConnectDatabase();
    }

private:
    TDM_Objet& m_dm;
    bool m_wasConnected;
};

void runSteps(TDM_Objet& dm, IntegrityReport& report)
{
    ConnectionScope connection(dm);
    dm.rollback();
    connection.release();
    const upgrade::UpgradeReport upgrade = upgrade::UpgradeDatabaseSchema();
    report.upgradeRan = upgrade.ran;
    if (upgrade.ran && !upgrade.complete) {
        report.errors << QStringLiteral("Schema upgrade incomplete: ") + upgrade.failedStatements.join(QStringLiteral("; "));
        return;
    }
    connection.acquire();
    report.errors << ResetAllCounters(dm);
    const DataResult<bool> orphans = DeleteOrphans(dm);
    if (!orphans)
        report.errors << orphans.error();
}

} // namespace

IntegrityReport CheckDatabaseIntegrity(bool silent, TDM_Objet* dm)
{
    IntegrityReport report;
    TDM_Objet* module = dm ? dm : DM_Objet;
    if (!module) {
        report.errors << QStringLiteral("No data module");
    } else {
        try {
            runSteps(*module, report);
        } catch (const DataError& error) {
            module->rollback();
            report.errors << error.message();
        }
    }
    if (!report.ok()) {
        qWarning().noquote() << report.errors.join(QLatin1Char('\n'));
        ShowLangMessage(ui::mb::IconError, QStringLiteral("CheckDatabaseIntegrityError"), {},
                        QStringLiteral("F_Options"));
    } else if (!silent) {
        ShowLangMessage(ui::mb::IconInformation, QStringLiteral("CheckDatabaseIntegrityOK"), {},
                        QStringLiteral("F_Options"));
    }
    return report;
}

} // namespace cave::integrity
