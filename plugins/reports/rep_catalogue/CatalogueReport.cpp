// The wine list of the grid's wines in one of five arrangements, each a
// template of the program folder's Reports/.
#include "DllCommon.h"
#include "ImprimeEtat.h"
#include "KeyListCondition.h"
#include "Language.h"
#include "OptionControls.h"
#include "ReportParams.h"

#include <QButtonGroup>
#include <QDate>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace cave::reports;
using cave::GetLangText;

namespace {

// A button's index plus one is the arrangement number used both for the sort order and for the
// template file's name.
const char* const kArrangements[] = {"RG_SimpleList", "RG_GroupByCountryRegion", "RG_GroupByCountryRegionAppellation",
                                     "RG_GroupByCountryWineType", "RG_GroupByWineTypeCountryRegion"};
// ImprimeEtat resets this on every call, so an earlier call's choice does not carry into the next
// one.
int g_arrangement = 1;

// Arrangement 1, and any number not listed, gives no ORDER BY. Arrangements 2 and 3 share one
// order.
QString orderOf(int arrangement)
{
    switch (arrangement) {
    case 2:
    case 3:
        return QStringLiteral("ORDER BY PAY_NOM, REG_NOM, APP_NOM_APPELLATION");
    case 4:
        return QStringLiteral("ORDER BY PAY_NOM, TAL_TYPE, REG_NOM, APP_NOM_APPELLATION");
    case 5:
        return QStringLiteral("ORDER BY TAL_TYPE, PAY_NOM, REG_NOM, APP_NOM_APPELLATION");
    default:
        return {};
    }
}

// The first radio button starts checked. The data module argument goes unused, and the dialog owns
// every widget added to it.
std::unique_ptr<TF_Choix_Rapport> createOptions(QWidget* parent, TDM_Report*)
{
    auto dialog = std::make_unique<TF_Choix_Rapport>(parent);
    dialog->setWindowTitle(GetLangText(QStringLiteral("FormTitle"), QStringLiteral("rep_catalogue")));
    auto* group = new QButtonGroup(dialog.get());
    for (int i = 0; i < 5; ++i) {
        const QString name = QLatin1String(kArrangements[i]);
        auto* button = new QRadioButton(GetLangText(name, QStringLiteral("rep_catalogue")), dialog.get());
        button->setObjectName(name);
        button->setChecked(i == 0);
        group->addButton(button, i + 1);
        dialog->body()->addWidget(button);
    }
    addOptionCheck(*dialog, QStringLiteral("CB_HideWineStockNull"), QStringLiteral("CB_HideWineStockNull"), true);
    auto* memo = new QPlainTextEdit(
        GetLangText(QStringLiteral("ReportUseCurrentGridFilter"), QStringLiteral("rep_common")), dialog.get());
    memo->setReadOnly(true);
    memo->setMaximumHeight(60);
    dialog->body()->addWidget(memo);
    return dialog;
}

// The buttons are found by object name. If none is checked, the arrangement keeps its value.
void takeOptions(TF_Choix_Rapport& dialog)
{
    for (int i = 0; i < 5; ++i) {
        auto* button = dialog.findChild<QRadioButton*>(QLatin1String(kArrangements[i]));
        if (button && button->isChecked())
            g_arrangement = i + 1;
    }
}

void printCatalogue(TDM_Report& dm)
{
    // A long key list leaves the condition empty and comes back as keys, which loadQuery applies
    // to the rows it reads.
    const WineSelection wines = wineSelection(reportParams().Where);
    const QString sql =
        QStringLiteral("SELECT * FROM V_CAVE\n") + whereLine(wines.where) + QLatin1Char('\n') + orderOf(g_arrangement);
    dm.loadQuery(QStringLiteral("Cave"), sql, wines.keys);
    // The connection is closed once the rows are in memory, since the indicators and the print
    // work on the memory table.
    dm.DisconnectReportDatabase();
    dm.SetDrinkIndicators(dm.table(QStringLiteral("Cave")), QDate::currentDate().year());
    auto& report = dm.qlReportbase();
    // Arrangement 3, for example, reads "Reports/rep_catalogue_rpt003.rtm" under the program
    // folder.
    report.SetTemplateFileName(reportParams().AppPath + QStringLiteral("Reports/rep_catalogue_rpt00") +
                               QString::number(g_arrangement) + QStringLiteral(".rtm"));
    report.LoadTemplate();
    dm.print();
}

} // namespace

CAVE_PLUGIN_ENTRY bool ImprimeEtat(QWidget* appWindow, const char* block)
{
    g_arrangement = 1;
    ReportPlugin plugin;
    plugin.library = QStringLiteral("rep_catalogue");
    plugin.section = QStringLiteral("rep_catalogue");
    // The dialog comes before the print, so takeOptions has set the arrangement by the time
    // printCatalogue runs.
    plugin.order = DialogOrder::DialogFirst;
    plugin.createDialog = createOptions;
    plugin.takeOptions = takeOptions;
    plugin.print = printCatalogue;
    return runReportPlugin(appWindow, block, plugin);
}
