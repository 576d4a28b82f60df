// The cellar book: the wines of the call's condition by region, estate,
// cuvée, type, format and vintage, each with its purchases, exits and places.
#include "CurrencyFormat.h"
#include "DllCommon.h"
#include "ImprimeEtat.h"
#include "KeyListCondition.h"
#include "LangMessageBox.h"
#include "OptionControls.h"
#include "ReportPaper.h"
#include "ReportParams.h"
#include "WinePictures.h"

#include <QDate>

using namespace cave::reports;
using cave::report::ReportEvent;

namespace {

bool g_printPlaces = true;

QString winesSql(const QString& where)
{
    QString sql = QStringLiteral("SELECT * FROM V_IMP_CAVE1\n");
    const QString line = whereLine(where);
    if (!line.isEmpty())
        sql += line + QLatin1Char('\n');
    return sql + QStringLiteral("ORDER BY PAY_NOM, REG_NOM, VIN_DOMAINE_CHATEAU, VIN_CUVEE, TAL_TYPE, "
                                "VIN_CODE_FORMAT_BOUTEILLE, VIN_MILLESIME ASC, APP_NOM_APPELLATION");
}

void loadTables(TDM_Report& dm)
{
    const WineSelection wines = wineSelection(reportParams().Where);
    dm.loadQuery(QStringLiteral("Cave"), winesSql(wines.where), wines.keys);
    dm.loadQuery(QStringLiteral("Entrees"), QStringLiteral("SELECT * FROM V_ENTREES\nORDER BY ENT_CODE_VIN, ENT_DATE"));
    dm.loadQuery(QStringLiteral("Sorties"), QStringLiteral("SELECT * FROM SORTIES\nORDER BY SOR_CODE_VIN, SOR_DATE"));
    dm.loadQuery(QStringLiteral("Stock"),
                 g_printPlaces
                     ? QStringLiteral("SELECT * FROM V_STOCK_VIN\nORDER BY SV_CODE_VIN, EMP_IDX, COL_POSITION")
                     : QStringLiteral("SELECT * FROM V_STOCK_VIN\nWHERE SV_CODE_VIN = -1"));
    dm.SetDrinkIndicators(dm.table(QStringLiteral("Cave")), QDate::currentDate().year());
}

// Label pictures are fitted in both passes; those that fail to load are
// reported together, once, when the first pass ends.
void registerHandlers(TDM_Report& dm, const std::shared_ptr<QStringList>& failed)
{
    auto& h = dm.qlReportbase().handlers();
    h.add(QStringLiteral("LabelPictureBeforePrint"), [&dm, failed](ReportEvent&) {
        auto* background = dm.qlReportbase().find<cave::report::TqlShape>(QStringLiteral("FormatBackground"));
        fitLabelPicture(dm, background ? background->brushColour() : QColor(Qt::white), failed.get());
    });
    h.add(QStringLiteral("VintageBeforePrint"), [&dm](ReportEvent&) {
        showStars(dm.qlReportbase(), dm.table(QStringLiteral("Cave")).value(QStringLiteral("VIN_NOTE_ETOILES")));
    });
    h.add(QStringLiteral("qlReportbaseEndFirstPass"), [failed](ReportEvent&) {
        if (!failed->isEmpty())
            cave::ShowLangMessage(0, QStringLiteral("LabelPictureError"), {failed->join(QLatin1Char('\n'))});
    });
}

void printCellarLog(TDM_Report& dm)
{
    dm.setPicturesFolder(reportParams().AppPath + QStringLiteral("Images/"));
    loadTables(dm);
    const auto failed = std::make_shared<QStringList>();
    registerHandlers(dm, failed);
    auto& report = dm.qlReportbase();
    report.loadTemplate(QStringLiteral(":/rep_cellarlog/rep_cellarlog.rtm"));
    applyLocalePaper(report);
    if (auto* price = report.find<cave::report::TqlCustomText>(QStringLiteral("TxtPrice")))
        price->SetDisplayFormat(BuildCurrencyDisplayFormat());
    dm.table(QStringLiteral("Cave")).first();
    dm.print();
}

} // namespace

CAVE_PLUGIN_ENTRY bool ImprimeEtat(QWidget* appWindow, const char* block)
{
    g_printPlaces = true;
    ReportPlugin plugin;
    plugin.library = QStringLiteral("rep_cellarlog");
    plugin.section = QStringLiteral("rep_cellarlog");
    plugin.order = DialogOrder::DialogFirst;
    plugin.createDialog = [](QWidget* parent, TDM_Report*) {
        auto dialog = std::make_unique<TF_Choix_Rapport>(parent);
        addOptionCheck(*dialog, QStringLiteral("CB_HideWineStockNull"), QStringLiteral("CB_HideWineStockNull"), true);
        addOptionCheck(*dialog, QStringLiteral("CB_PrintSitePlace"), QStringLiteral("PrintPlaces"), true);
        return dialog;
    };
    plugin.takeOptions = [](TF_Choix_Rapport& d) {
        g_printPlaces = optionChecked(d, QStringLiteral("CB_PrintSitePlace"));
    };
    plugin.print = printCellarLog;
    return runReportPlugin(appWindow, block, plugin);
}
