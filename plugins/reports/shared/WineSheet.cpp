/*
 * Prints a wine sheet after connecting to the database. The print step loads the wines of the
 * call's condition into `Cave`, then the detail sets for Cave's current wine, and registers the
 * header handler. It then loads the template, sets the paper and money formats, attaches the
 * template's event code and prints from the first wine.
 */
#include "WineSheet.h"

#include "CurrencyFormat.h"
#include "DM_Report.h"
#include "ImprimeEtat.h"
#include "LangMessageBox.h"
#include "ReportLog.h"
#include "ReportPaper.h"
#include "ReportParams.h"
#include "SqlLiteral.h"
#include "WinePictures.h"

#include <QDate>

namespace cave::reports {

using report::ReportEvent;
using report::TqlCustomText;

namespace {

// These money texts get the local currency format once the template is loaded. Any that the layout
// lacks are skipped.
const QStringList kMoneyItems = {QStringLiteral("TxtCurrentValue"), QStringLiteral("TxtTotalValue"),
                                 QStringLiteral("TxtAverageValue"), QStringLiteral("TxtPrice")};

// The detail sets are read once, for the row `Cave` is on when this is called.
void loadDetails(TDM_Report& dm)
{
    auto& cave = dm.table(QStringLiteral("Cave"));
    // Without a wine every detail query matches nothing.
    const QString key = cave.recordCount() > 0
                            ? sql::literal(cave.value(QStringLiteral("VIN_IDX")), sql::ValueKind::Integer)
                            : QStringLiteral("NULL");
    dm.loadQuery(QStringLiteral("Entrees"),
                 QStringLiteral("SELECT * FROM V_ENTREES\nWHERE ENT_CODE_VIN = %1\nORDER BY ENT_DATE").arg(key));
    dm.loadQuery(QStringLiteral("Sorties"),
                 QStringLiteral("SELECT * FROM SORTIES\nWHERE SOR_CODE_VIN = %1\nORDER BY SOR_DATE").arg(key));
    const QVariant appellation = cave.value(QStringLiteral("VIN_CODE_APPELLATION"));
    // A wine without appellation has no pairings: the query matches nothing.
    const QString app = sql::literal(appellation, sql::ValueKind::Integer);
    dm.loadQuery(QStringLiteral("Accord"),
                 QStringLiteral("SELECT * FROM V_ACCORDS\nWHERE ACC_CODE_APP = %1\nORDER BY PLAT_NOM").arg(app));
    dm.loadQuery(QStringLiteral("Amis"), QStringLiteral("SELECT * FROM V_VINS_AMIS\nWHERE VAM_CODE_VIN = %1").arg(key));
    dm.loadQuery(QStringLiteral("Stock"),
                 QStringLiteral("SELECT * FROM V_STOCK_VIN\nWHERE SV_CODE_VIN = %1\nORDER BY EMP_IDX, COL_POSITION, "
                                "SV_REPAIRE_X, SV_REPAIRE_Y")
                     .arg(key));
}

void registerHeaderHandlers(TDM_Report& dm)
{
    auto& h = dm.qlReportbase().handlers();
    h.add(QStringLiteral("WineHeaderBeforePrint"), [&dm](ReportEvent&) {
        auto& report = dm.qlReportbase();
        // Header work is done only in the first pass, and a second pass skips it.
        if (report.secondPass())
            return;
        auto* region = report.find<report::TqlRegion>(QStringLiteral("qlRegionEtiquette"));
        // The label region shows only when a picture was placed. The picture is fitted on a white
        // background.
        const bool placed = fitLabelPicture(dm, Qt::white);
        if (region)
            region->SetVisible(placed);
        auto& cave = dm.table(QStringLiteral("Cave"));
        showStars(report, cave.value(QStringLiteral("VIN_NOTE_ETOILES")));
        // The three remark items show together, and only for a wine whose remark is not blank.
        const bool remarks = !cave.value(QStringLiteral("VIN_REMARQUE")).toString().trimmed().isEmpty();
        for (const char* name : {"Remarks", "RemarksRule", "TxtRemarks"}) {
            if (auto* item = report.find<report::TqlPrintable>(QString::fromLatin1(name)))
                item->SetVisible(remarks);
        }
    });
}

} // namespace

bool connectWineSheet(TDM_Report& dm)
{
    // Set before connecting, so a disconnect failure at any later point is logged.
    dm.setDisconnectFailureHandler([](const QString& error) {
        WriteLog(QStringLiteral("BPL"), 1, QStringLiteral("Déconnexion Base : Erreur ") + error);
    });
    try {
        dm.ConnectReportDatabase();
        return true;
    } catch (const std::exception& e) {
        const QString error = QString::fromUtf8(e.what());
        WriteLog(QStringLiteral("BPL"), 1, QStringLiteral("Connexion Base : Erreur ") + error);
        ShowLangMessage(0x41010, QStringLiteral("DatabaseOpenError"), {error});
        return false;
    }
}

QString wineSheetWinesSql(const QString& where)
{
    QString sql = QStringLiteral("SELECT * FROM V_IMP_CAVE1\n");
    const QString line = whereLine(where);
    if (!line.isEmpty())
        sql += line + QLatin1Char('\n');
    // Without a condition, the statement goes straight from the view to ORDER BY.
    return sql + QStringLiteral("ORDER BY PAY_NOM, REG_NOM, VIN_DOMAINE_CHATEAU, VIN_CODE_TYPE_ALCOOL");
}

void printWineSheet(TDM_Report& dm, const QString& templateFile, const AttachEventCode& attach)
{
    auto& cave = dm.table(QStringLiteral("Cave"));
    dm.loadQuery(QStringLiteral("Cave"), wineSheetWinesSql(reportParams().Where));
    // The drink indicators are set against the current year once the wines are loaded.
    dm.SetDrinkIndicators(cave, QDate::currentDate().year());
    loadDetails(dm);
    registerHeaderHandlers(dm);
    auto& report = dm.qlReportbase();
    report.loadTemplate(templateFile);
    applyLocalePaper(report);
    const QString money = BuildCurrencyDisplayFormat();
    for (const QString& name : kMoneyItems) {
        if (auto* text = report.find<TqlCustomText>(name))
            text->SetDisplayFormat(money);
    }
    // The event code is attached after the template and formats are set, so it finds the loaded
    // layout.
    if (attach)
        attach(dm);
    // The print starts from the first wine, whatever row the steps above left `Cave` on.
    cave.first();
    dm.print();
}

bool runWineSheet(QWidget* appWindow, const char* block, const QString& library, const AttachEventCode& attach) noexcept
{
    ReportPlugin plugin;
    plugin.library = library;
    // The library name also serves as its language section.
    plugin.section = library;
    plugin.order = DialogOrder::NoDialog;
    plugin.connect = connectWineSheet;
    plugin.print = [library, attach](TDM_Report& dm) {
        printWineSheet(dm, QStringLiteral(":/%1/%1.rtm").arg(library), attach);
    };
    return runReportPlugin(appWindow, block, plugin);
}

} // namespace cave::reports
