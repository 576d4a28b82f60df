/*
 * Runs the purchase log or the pre-order list as a report plugin. takeOptions copies the dialog's
 * choices into a LogOptions shared with the print step, which turns them into the query. The print
 * step then loads the template, sets the paper and money formats, and prints.
 */
#include "PurchaseLog.h"

#include "CurrencyFormat.h"
#include "ImprimeEtat.h"
#include "LogReport.h"
#include "ReportPaper.h"

namespace cave::reports {

namespace {

void applyMoneyFormat(report::TqlReport& report)
{
    const QString money = BuildCurrencyDisplayFormat();
    for (const char* name : {"TxtPrice", "TxtTotal", "SumTotal"}) {
        if (auto* text = report.find<report::TqlCustomText>(QString::fromLatin1(name)))
            text->SetDisplayFormat(money);
    }
}

} // namespace

bool runPurchaseLog(QWidget* appWindow, const char* block, const PurchaseLog& log) noexcept
{
    // Shared by takeOptions and print, so the dialog's choices reach the query after the dialog is
    // gone.
    auto options = std::make_shared<LogOptions>();
    ReportPlugin plugin;
    plugin.library = log.library;
    plugin.section = log.section;
    plugin.order = DialogOrder::DataFirst;
    plugin.createDialog = [log](QWidget* parent, TDM_Report* dm) {
        // Pre-orders ask for no dates, because their query keeps only future lines.
        return std::make_unique<LogOptionsDialog>(!log.future, dm, parent);
    };
    plugin.takeOptions = [options](TF_Choix_Rapport& d) { *options = static_cast<LogOptionsDialog&>(d).options(); };
    plugin.print = [log, options](TDM_Report& dm) {
        const LogSource source{QStringLiteral("V_LISTE_ENTREES"), QStringLiteral("ENT_DATE"), log.future};
        dm.loadQuery(QStringLiteral("Cave"), logSql(source, *options));
        dm.DisconnectReportDatabase();
        // The cuvée handler is registered before the template is loaded.
        registerCuveeLine(dm);
        auto& report = dm.qlReportbase();
        report.loadTemplate(QStringLiteral(":/%1/rep_purchaselog.rtm").arg(log.library));
        applyLocalePaper(report);
        if (log.future)
            report.setPasses(2);
        applyMoneyFormat(report);
        dm.print();
    };
    return runReportPlugin(appWindow, block, plugin);
}

} // namespace cave::reports
