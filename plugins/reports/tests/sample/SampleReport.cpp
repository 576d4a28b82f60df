// A report library for the tests: the whole path of a report call on the
// frame (block, connection, query into a memory table, drinking indicators,
// layout from the library's resources, language texts, preview or batch output).
// With "_LIBRE=SLOW" each line takes a tenth of a second, so that the call
// lasts long enough to show its wait window.
#include "DllCommon.h"
#include "ImprimeEtat.h"
#include "ReportParams.h"

#include <QDate>
#include <QThread>

using namespace cave::reports;

CAVE_PLUGIN_ENTRY bool ImprimeEtat(QWidget* appWindow, const char* block)
{
    ReportPlugin plugin;
    plugin.library = QStringLiteral("rep_sample");
    plugin.section = QStringLiteral("rep_sample");
    plugin.order = DialogOrder::NoDialog;
    plugin.print = [](TDM_Report& dm) {
        dm.loadQuery(QStringLiteral("Cave"), QStringLiteral("SELECT * FROM V_CAVE\n") +
                                                 whereLine(reportParams().Where) +
                                                 QStringLiteral("\nORDER BY VIN_DOMAINE_CHATEAU"));
        dm.DisconnectReportDatabase();
        dm.SetDrinkIndicators(dm.table(QStringLiteral("Cave")), QDate::currentDate().year());
        dm.qlReportbase().loadTemplate(QStringLiteral(":/rep_sample/sample.rtm"));
        if (reportParams().Free == QLatin1String("SLOW"))
            dm.qlReportbase()
                .band(cave::report::BandKind::Detail)
                ->setEventHandler(cave::report::EventKind::BeforePrint,
                                  [](cave::report::ReportEvent&) { QThread::msleep(100); });
        dm.print();
    };
    return runReportPlugin(appWindow, block, plugin);
}
