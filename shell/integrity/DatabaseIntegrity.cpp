/*
 * Runs the database integrity check. runSteps performs the schema upgrade, the counter reset and
 * the orphan deletion on one data module. CheckDatabaseIntegrity picks that module and runs the
 * steps itself or through the caller's runner. It then shows the message boxes on the calling
 * thread. The report's error list is the only state shared between the steps and the messages, and
 * a DataError thrown by any step becomes one line of it.
 */
#include "DatabaseIntegrity.h"

#include "CounterRebuild.h"
#include "DM_Objet.h"
#include "DataModuleSession.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "MessageBox.h"
#include "OrphanCleanup.h"
#include "SchemaUpgrade.h"

#include <QDebug>

namespace cave::integrity {

namespace {

void runSteps(TDM_Objet& dm, IntegrityReport& report)
{
    DataModuleSession connection(dm, false);
    // The session was built without connecting, so it only records the state found; releasing
    // frees the file for the upgrade, and the destructor restores that state on every return path.
    connection.release(); // the upgrade opens connections of its own
    const upgrade::UpgradeReport upgrade = upgrade::UpgradeDatabaseSchema();
    report.upgradeRan = upgrade.ran;
    // An upgrade that ran but left statements unapplied ends the check here, so counters and
    // orphans are never touched on a half-upgraded schema.
    if (upgrade.ran && !upgrade.complete) {
        report.errors << QStringLiteral("Schema upgrade incomplete: ") +
                             upgrade.failedStatements.join(QStringLiteral("; "));
        return;
    }
    connection.acquire();
    // Each counter that fails adds its own line, and the orphan clean-up still runs after such
    // failures.
    report.errors << ResetAllCounters(dm);
    const Result<bool> orphans = DeleteOrphans(dm);
    if (!orphans)
        report.errors << orphans.error();
}

} // namespace

IntegrityReport CheckDatabaseIntegrity(bool silent, TDM_Objet* dm, const StepRunner& runner)
{
    IntegrityReport report;
    TDM_Objet* module = dm ? dm : DM_Objet;
    if (!module) {
        report.errors << QStringLiteral("No data module");
    } else {
        const auto steps = [&] {
            try {
                runSteps(*module, report);
            } catch (const DataError& error) {
                report.errors << error.message();
            }
        };
        if (runner)
            runner(steps);
        else
            steps();
    }
    if (!report.ok()) {
        qWarning().noquote() << report.errors.join(QLatin1Char('\n'));
        ShowLangMessage(ui::mb::IconError, QStringLiteral("CheckDatabaseIntegrityError"),
                        {report.errors.join(QLatin1Char('\n'))}, QStringLiteral("F_Options"));
    } else if (!silent) {
        ShowLangMessage(ui::mb::IconInformation, QStringLiteral("CheckDatabaseIntegrityOK"), {},
                        QStringLiteral("F_Options"));
    }
    return report;
}

} // namespace cave::integrity
