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

// Read by loadTables to choose the Stock query. Each entry call resets it to true, and takeOptions
// then copies the CB_PrintSitePlace box into it, so an earlier call's unticked box does not carry
// over.
bool g_printPlaces = true;

// The columns the book's layout and handlers read: a cellar of 100,000
// wines with every purchase, exit and place is held in memory whole, so the
// rest of each view's columns stays in the database.
const char* const kWineColumns =
    "VIN_IDX, VIN_DOMAINE_CHATEAU, VIN_CUVEE, VIN_MILLESIME, VIN_QTE, VIN_CODE_FORMAT_BOUTEILLE, "
    "VIN_BOIRE_DEBUT, VIN_BOIRE_FIN, VIN_NOTE_ETOILES, VIN_ETIQUETTE, PAY_NOM, REG_NOM, APP_NOM_APPELLATION, "
    "TAL_TYPE, CLA_NOM, FOR_NOM";
// Each child query leads with the wine key column and is ordered by that key and then by date or
// place.
const char* const kPurchaseColumns = "ENT_CODE_VIN, ENT_DATE, ENT_QTE, ENT_PRIX_ACHAT, ADR_NOM_COMPLET";
const char* const kExitColumns = "SOR_CODE_VIN, SOR_DATE, SOR_QTE, SOR_COMMENTAIRE";
const char* const kPlaceColumns =
    "SV_CODE_VIN, EMP_IDX, EMP_NOM, COL_CODE_EMPLACEMENT, COL_POSITION, COL_NOM, SV_REPAIRE_X, SV_REPAIRE_Y";

// The trailing newline lets callers append a WHERE or ORDER BY line directly, e.g. select("A, B",
// "T") gives "SELECT A, B FROM T\n".
QString select(const char* columns, const char* from)
{
    return QStringLiteral("SELECT %1 FROM %2\n").arg(QLatin1String(columns), QLatin1String(from));
}

// The ORDER BY nests country, region, estate, cuvée, type, format and vintage, so the rows of each
// group of the book come together. When whereLine gives an empty line, every row of V_IMP_CAVE1 is
// kept.
QString winesSql(const QString& where)
{
    QString sql = select(kWineColumns, "V_IMP_CAVE1");
    const QString line = whereLine(where);
    if (!line.isEmpty())
        sql += line + QLatin1Char('\n');
    return sql + QStringLiteral("ORDER BY PAY_NOM, REG_NOM, VIN_DOMAINE_CHATEAU, VIN_CUVEE, TAL_TYPE, "
                                "VIN_CODE_FORMAT_BOUTEILLE, VIN_MILLESIME ASC, APP_NOM_APPELLATION");
}

// Only Cave is narrowed: the condition's text and its keys go to loadQuery separately, while
// purchases, exits and places load for every wine.
void loadTables(TDM_Report& dm)
{
    const WineSelection wines = wineSelection(reportParams().Where);
    dm.loadQuery(QStringLiteral("Cave"), winesSql(wines.where), wines.keys);
    dm.loadQuery(QStringLiteral("Entrees"),
                 select(kPurchaseColumns, "V_ENTREES") + QStringLiteral("ORDER BY ENT_CODE_VIN, ENT_DATE"));
    dm.loadQuery(QStringLiteral("Sorties"),
                 select(kExitColumns, "SORTIES") + QStringLiteral("ORDER BY SOR_CODE_VIN, SOR_DATE"));
    // With places turned off, the query still selects kPlaceColumns, so the layout finds its
    // fields; the filter on key -1 leaves the table without rows.
    dm.loadQuery(QStringLiteral("Stock"),
                 select(kPlaceColumns, "V_STOCK_VIN") +
                     (g_printPlaces ? QStringLiteral("ORDER BY SV_CODE_VIN, EMP_IDX, COL_POSITION")
                                    : QStringLiteral("WHERE SV_CODE_VIN = -1")));
    // Must follow the Cave load, because the indicators are computed from the loaded rows against
    // the current year.
    dm.SetDrinkIndicators(dm.table(QStringLiteral("Cave")), QDate::currentDate().year());
}

// Label pictures are fitted in both passes; those that fail to load are
// reported together, once, when the first pass ends.
void registerHandlers(TDM_Report& dm, const std::shared_ptr<QStringList>& failed)
{
    // Both picture lambdas share one list through the shared_ptr, so each failure recorded while
    // printing reaches the end-of-first-pass handler. dm is captured by reference and must outlive
    // the print.
    auto& h = dm.qlReportbase().handlers();
    h.add(QStringLiteral("LabelPictureBeforePrint"), [&dm, failed](ReportEvent&) {
        auto* background = dm.qlReportbase().find<cave::report::TqlShape>(QStringLiteral("FormatBackground"));
        // The picture is fitted against the colour of the FormatBackground shape, or against white
        // when the template has no such shape.
        fitLabelPicture(dm, background ? background->brushColour() : QColor(Qt::white), failed.get());
    });
    h.add(QStringLiteral("VintageBeforePrint"), [&dm](ReportEvent&) {
        showStars(dm.qlReportbase(), dm.table(QStringLiteral("Cave")).value(QStringLiteral("VIN_NOTE_ETOILES")));
    });
    h.add(QStringLiteral("qlReportbaseEndFirstPass"), [failed](ReportEvent&) {
        // Every failed picture is named in a single message, one per line, and only when at least
        // one failed.
        if (!failed->isEmpty())
            cave::ShowLangMessage(0, QStringLiteral("LabelPictureError"), {failed->join(QLatin1Char('\n'))});
    });
}

// The order is pictures folder, tables, handlers, template, paper, price format, then rewinding
// Cave to its first row before printing.
void printCellarLog(TDM_Report& dm)
{
    dm.setPicturesFolder(reportParams().AppPath + QStringLiteral("Images/"));
    loadTables(dm);
    const auto failed = std::make_shared<QStringList>();
    registerHandlers(dm, failed);
    auto& report = dm.qlReportbase();
    report.loadTemplate(QStringLiteral(":/rep_cellarlog/rep_cellarlog.rtm"));
    applyLocalePaper(report);
    // The currency format is applied only when the template holds a TxtPrice item.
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
    // Both option boxes start ticked, so without changes the book hides wines without stock and
    // prints places.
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
