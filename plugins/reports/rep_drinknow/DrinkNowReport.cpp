// The wines to drink this year (or at their peak), with the last year of
// their window marked by a pictogram.
#include "DllCommon.h"
#include "ImprimeEtat.h"
#include "Language.h"
#include "ReportParams.h"

#include <QDate>

using namespace cave::reports;
using cave::GetLangText;
using cave::report::ReportEvent;

namespace {

const QString kSection = QStringLiteral("rep_drinknow");

// For a year Y and no condition, a wine is kept when VIN_BOIRE_DEBUT <= Y or VIN_BOIRE_FIN <= Y. A
// given condition replaces that window test. Either way only wines with stock remain, and a
// condition of blanks counts as none.
QString drinkNowSql(const QString& where, const QString& year)
{
    QString sql = QStringLiteral("SELECT * FROM V_CAVE\n");
    if (!where.trimmed().isEmpty())
        sql += whereLine(where) + QStringLiteral("\nAND vin_qte > 0\n");
    else
        sql +=
            QStringLiteral("WHERE ( (VIN_BOIRE_DEBUT <= %1)\nOR (VIN_BOIRE_FIN <= %1) )\nAND vin_qte > 0\n").arg(year);
    // Rows are ordered by the end of the drinking window, so the wines closest to it come first.
    return sql + QStringLiteral("ORDER BY VIN_BOIRE_FIN, VIN_DOMAINE_CHATEAU");
}

void registerHandlers(TDM_Report& dm, int year)
{
    auto& h = dm.qlReportbase().handlers();
    h.add(QStringLiteral("YearCaptionGetText"), [](ReportEvent& e) {
        // qlLabel8 gets the YearStart text, and every other sender gets YearEnd.
        const bool start = e.sender.name() == QLatin1String("qlLabel8");
        *e.text = GetLangText(start ? QStringLiteral("YearStart") : QStringLiteral("YearEnd"),
                              QStringLiteral("CommonMessages"));
    });
    h.add(QStringLiteral("qlImage2Print"), [&dm, year](ReportEvent& e) {
        const int end = dm.table(QStringLiteral("Cave")).value(QStringLiteral("VIN_BOIRE_FIN")).toInt();
        // For a year Y, an end of Y shows the pictogram, Y + 5 hides it, and an end of 0 or below
        // always hides it.
        static_cast<cave::report::TqlImage&>(e.sender).SetVisible(end > 0 && year >= end);
    });
}

void printDrinkNow(TDM_Report& dm)
{
    const int year = QDate::currentDate().year();
    const QString y = QString::number(year);
    const QString where = reportParams().Where;
    // A condition that mentions APOGEE switches to the second title, which has no year.
    QString title = GetLangText(QStringLiteral("ReportTitle1"), kSection).arg(y);
    if (!where.trimmed().isEmpty() && where.contains(QLatin1String("APOGEE")))
        title = GetLangText(QStringLiteral("ReportTitle2"), kSection);
    dm.loadQuery(QStringLiteral("Cave"), drinkNowSql(where, y));
    dm.DisconnectReportDatabase();
    auto& cave = dm.table(QStringLiteral("Cave"));
    // Must follow the load, because the indicators are computed from the loaded rows.
    dm.SetDrinkIndicators(cave, year);
    registerHandlers(dm, year);
    auto& report = dm.qlReportbase();
    report.loadTemplate(QStringLiteral(":/rep_drinknow/rep_drinknow.rtm"));
    report.find<cave::report::TqlLabel>(QStringLiteral("qlLabelTitle"))->SetCaption(title);
    report.setTitle(title);
    // The caption is the WineToDrink text followed by the number of loaded rows.
    report.find<cave::report::TqlLabel>(QStringLiteral("TxtRecordCount"))
        ->SetCaption(GetLangText(QStringLiteral("WineToDrink"), kSection) + QLatin1Char(' ') +
                     QString::number(cave.recordCount()));
    dm.print();
}

} // namespace

CAVE_PLUGIN_ENTRY bool ImprimeEtat(QWidget* appWindow, const char* block)
{
    ReportPlugin plugin;
    plugin.library = QStringLiteral("rep_drinknow");
    plugin.section = kSection;
    plugin.order = DialogOrder::NoDialog;
    plugin.print = printDrinkNow;
    return runReportPlugin(appWindow, block, plugin);
}
