// The ribbon commands that open plug-ins: the wine record, form plug-ins and
// report libraries, with what the window does with their answers.
#include "F_Main.h"

#include "DataGrid.h"
#include "Globals.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "MessageBox.h"
#include "PluginLaunch.h"
#include "StartupSettings.h"
#include "WineGridColumns.h"

#include <QAction>
#include <QDate>

namespace cave::shell {

namespace {

// These are the copies argument of the label reports, passed on as the report's free text.
const QString kAll = QStringLiteral("ALL");
const QString kOne = QStringLiteral("ONE");

} // namespace

void TF_Main::connectActions()
{
    const MainActions& a = m_actions;
    // This turns a member-function pointer into a slot. The window is the context, so each
    // connection ends with the window.
    const auto on = [this](QAction* action, void (TF_Main::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    on(a.A_Close, &TF_Main::A_CloseExecute);
    on(a.A_Help, &TF_Main::A_HelpExecute);
    on(a.A_FirstRec, &TF_Main::A_FirstRecExecute);
    on(a.A_PreviousRec, &TF_Main::A_PreviousRecExecute);
    on(a.A_NextRec, &TF_Main::A_NextRecExecute);
    on(a.A_LastRec, &TF_Main::A_LastRecExecute);
    on(a.A_MultiSelect, &TF_Main::A_MultiSelectExecute);
    on(a.A_Show_Label, &TF_Main::A_Show_LabelExecute);
    on(a.A_Show_Entries, &TF_Main::A_Show_EntriesExecute);
    on(a.A_Show_DrinkWine, &TF_Main::A_Show_DrinkWineExecute);
    on(a.A_ShowIndicBoire, &TF_Main::A_ShowIndicBoireExecute);
    on(a.A_ShowNotation_Stars, &TF_Main::A_ShowNotation_StarsExecute);
    on(a.A_ShowNotation_Verre, &TF_Main::A_ShowNotation_VerreExecute);
    on(a.A_ShowNotation_Heart, &TF_Main::A_ShowNotation_HeartExecute);
    on(a.A_ShowNotation_Glass, &TF_Main::A_ShowNotation_GlassExecute);
    on(a.A_ShowNotation_BlueGrappe, &TF_Main::A_ShowNotation_BlueGrappeExecute);
    on(a.A_ShowNotation_None, &TF_Main::A_ShowNotation_NoneExecute);
    on(a.A_ShowNotation_Completed, &TF_Main::A_ShowNotation_CompletedExecute);
    on(a.A_ShowWineColor, &TF_Main::A_ShowWineColorExecute);
    on(a.A_ShowWineColoredCell, &TF_Main::A_ShowWineColoredCellExecute);
    on(a.A_ShowWineColoredBottle, &TF_Main::A_ShowWineColoredBottleExecute);
    on(a.A_ShowWineColor_None, &TF_Main::A_ShowWineColor_NoneExecute);
    on(a.A_HideStockEmpty, &TF_Main::A_HideStockEmptyExecute);
    on(a.A_Filter_Alert, &TF_Main::A_Filter_AlertExecute);
    on(a.A_Vins_Boire, &TF_Main::A_Vins_BoireExecute);
    on(a.A_PreOrderList, &TF_Main::A_PreOrderListExecute);
    on(a.A_ShowAll, &TF_Main::A_ShowAllExecute);
    on(a.A_UseLastSavedGrid, &TF_Main::A_UseLastSavedGridExecute);
    // The no-style action sets the skin name to "NONE" and applies it directly, without going
    // through A_StyleNoneExecute.
    connect(a.A_StyleNone, &QAction::triggered, this, [this] {
        globals().skinName = QStringLiteral("NONE");
        ApplySkin();
    });
    // A checked group action puts its column at group index 0, and unchecking gives -1, which
    // removes that grouping.
    for (const auto& [action, column] : groupActions())
        connect(action, &QAction::triggered, this,
                [this, column](bool checked) { DBGrid->setGroupIndex(column, checked ? 0 : -1); });
}

void TF_Main::connectCommands()
{
    const MainActions& a = m_actions;
    // Unlike the helper in connectActions, this one takes any callable, so a command can carry its
    // own arguments.
    const auto on = [this](QAction* action, auto handler) { connect(action, &QAction::triggered, this, handler); };
    // Mode 0 opens the focused wine and mode 1 a new wine with no key. Consuming uses mode 2
    // through A_ConsommerExecute.
    on(a.A_OpenWine, [this] { OpenWineRecord(0); });
    on(a.A_Nouveau, [this] { OpenWineRecord(1); });
    on(a.A_Consommer, [this] { A_ConsommerExecute(); });
    on(a.A_Stock, [this] { A_StockExecute(); });
    on(a.A_EatWithWine, [this] { A_EatWithWineExecute(); });
    on(a.A_Maturite, [this] { A_MaturiteExecute(); });
    on(a.A_Options, [this] { A_OptionsExecute(); });
    on(a.A_ShowSynthesis, [this] { A_ShowSynthesisExecute(); });
    on(a.A_Fournisseurs, [this] { plugin::OpenRosterbookDll(this, 0, false); });
    on(a.A_Producteurs, [this] { plugin::OpenProducerDll(this, 0, false); });
    const struct {
        QAction* action;
        const char* library;
    } forms[] = {{a.A_VintageCode, "hg.dll"},           {a.A_BarPie, "stats.dll"},
                 {a.A_VintageNotation, "notes.dll"},    {a.A_Origins, "origins.dll"},
                 {a.A_Typelist, "typelist.dll"},        {a.A_Ranklistements, "ranklist.dll"},
                 {a.A_LBottlesFormats, "sizelist.dll"}, {a.A_Grapelist, "grapelist.dll"},
                 {a.A_Scorelist, "scorelist.dll"},      {a.A_Awardlist, "awardlist.dll"}};
    // f is captured by value. Its library pointer refers to a string literal, which lives as long
    // as the program.
    for (const auto& f : forms)
        on(f.action, [this, f] { runFormPlugin(QLatin1String(f.library)); });
    // Bottles left the cellar: the grid shows their stock.
    on(a.A_StockOutBarCode, [this] {
        runFormPlugin(QStringLiteral("barcodes.dll"));
        refreshOrReport();
    });

    on(a.A_Print_CellarBook, [this] { runReport(QStringLiteral("rep_cellarlog.dll"), SelectionWhere(true)); });
    on(a.A_Print_Wine_List, [this] { A_Print_Wine_ListExecute(); });
    on(a.A_PrintWinesToDrink, [this] {
        // The filter reads "WHERE <current year> >= VIN_BOIRE_DEBUT": wines whose drinking window
        // starts this year or earlier. The year is taken when the command runs.
        runReport(QStringLiteral("rep_drinknow.dll"), QStringLiteral("WHERE ") +
                                                          QString::number(QDate::currentDate().year()) +
                                                          QStringLiteral(" >= VIN_BOIRE_DEBUT"));
    });
    // This is the same report as above, filtered on the apogee start instead of the drinking
    // start.
    on(a.A_PrintApogee, [this] {
        runReport(QStringLiteral("rep_drinknow.dll"), QStringLiteral("WHERE ") +
                                                          QString::number(QDate::currentDate().year()) +
                                                          QStringLiteral(" >= VIN_APOGEE_DEBUT"));
    });
    const struct {
        QAction* action;
        const char* library;
    } reports[] = {{a.A_Print_Wine_App, "rep_tasting.dll"},
                   {a.A_Inventaire, "rep_inventory.dll"},
                   {a.A_InventaireDetail, "rep_cellarmap.dll"},
                   {a.A_EntryLog, "rep_entries.dll"},
                   {a.A_DrinkLog, "rep_exits.dll"},
                   {a.A_Print_EmptyDrink, "rep_exitsheet.dll"},
                   {a.A_Print_Address, "rep_contacts.dll"},
                   {a.A_PrintPreOrderList, "rep_futures.dll"}};
    // These reports get no where clause, so each covers whatever its library selects by itself.
    for (const auto& r : reports)
        on(r.action, [this, r] { runReport(QLatin1String(r.library)); });
    connectLaunches();
    // This runs after every connection is made, so the listed commands stay connected but
    // disabled.
    disablePendingCommands();

    // Neck labels and labels: the focused wine, the selection, the whole cellar.
    const QString neck = QStringLiteral("rep_necktags.dll");
    const QString labels = QStringLiteral("rep_labels.dll");
    // This is a closure and is called at click time, so the key is that of the row focused then.
    const auto focused = [this] { return QStringLiteral("VIN_IDX =") + focusedWineKey().toString(); };
    // [=, this] copies the two library names and the focused helper into each slot.
    on(a.A_Print_Bottle_Label_All_Selected, [=, this] { printLabels(neck, focused(), kAll); });
    on(a.A_Print_Bottle_Label_One_Selected, [=, this] { printLabels(neck, focused(), kOne); });
    on(a.A_Print_Bottle_Label_MultiSelected, [=, this] { printLabels(neck, SelectionWhere(false), kAll); });
    on(a.A_Print_Bottle_Label_One_ForMultiSelected, [=, this] { printLabels(neck, SelectionWhere(false), kOne); });
    // An empty where clause prints for the whole cellar.
    on(a.A_Print_Bottle_Label_All_ForAll, [=, this] { printLabels(neck, QString(), kAll); });
    on(a.A_Print_Bottle_Label_One_ForAll, [=, this] { printLabels(neck, QString(), kOne); });
    on(a.A_Print_Label_All_Selected, [=, this] { printLabels(labels, focused(), kAll); });
    on(a.A_Print_Label_One_Selected, [=, this] { printLabels(labels, focused(), kOne); });
    on(a.A_Print_Label_MultiSelected, [=, this] { printLabels(labels, SelectionWhere(false), kAll); });
    on(a.A_Print_Label_One_ForMultiSelected, [=, this] { printLabels(labels, SelectionWhere(false), kAll); });
    on(a.A_Print_Label_All_ForAll, [=, this] { printLabels(labels, QString(), kAll); });
    on(a.A_Print_Label_One_ForAll, [=, this] { printLabels(labels, QString(), kOne); });
}

// Commands whose modules are not part of the program yet stay disabled.
void TF_Main::disablePendingCommands()
{
    const MainActions& a = m_actions;
    for (QAction* pending : {a.A_SaveGrid, a.A_LoadGrid, a.A_Export_Excel, a.A_Export_HTML, a.A_Export_XML,
                             a.A_PrintCurrentGrid, a.A_DrinkWith, a.A_FindWineDrinkWithFiend})
        pending->setEnabled(false);
}

void TF_Main::runFormPlugin(const QString& library)
{
    plugin::RunFormDll(this, library);
}

void TF_Main::runReport(const QString& library, const QString& where, const QString& freeText)
{
    // The third argument to the report library is always an empty string.
    plugin::OpenReportDll(library, where, QString(), freeText);
}

void TF_Main::printLabels(const QString& library, const QString& where, const QString& copies, bool needsRows)
{
    // When needsRows is set and the grid has no rows, nothing is printed.
    if (needsRows && DBGrid->recordCount() < 1)
        return;
    runReport(library, where, copies);
}

void TF_Main::A_Print_Wine_ListExecute()
{
    runReport(QStringLiteral("rep_catalogue.dll"), SelectionWhere(false));
}

void TF_Main::OpenWineRecord(int mode)
{
    // The lock setting is read once, so LockGrid and UnlockGrid stay paired even if the setting
    // changes while the plug-in is open.
    const bool lock = m_state.lockGridForForms;
    if (lock)
        LockGrid();
    int key = -1;
    // A new wine (mode 1) sends -1. Any other mode sends the focused key, or -1 when no row is
    // focused.
    if (mode != 1)
        key = focusedWineKey().isNull() ? -1 : focusedWineKey().toInt();
    const int answer = plugin::OpenWineRecordDll(this, mode, key);
    if (lock)
        UnlockGrid();
    // A zero or negative answer leaves the grid as it is. A positive answer is located only after
    // the refresh, so a newly added wine is already in the grid.
    if (answer <= 0)
        return;
    refreshOrReport();
    DBGrid->locate(answer);
}

void TF_Main::A_ConsommerExecute()
{
    const QVariant stock = DBGrid->focusedValue(QStringLiteral("VIN_QTE"));
    // Consuming opens only when the focused wine's stock is a positive number. A null or zero
    // stock does nothing.
    if (stock.isNull() || stock.toInt() <= 0)
        return;
    OpenWineRecord(2);
}

void TF_Main::A_StockExecute()
{
    const QVariant key = focusedWineKey();
    // With no focused key, or a key below 1, the stock window opens with key 0 and an empty
    // winery.
    if (key.isNull() || key.toInt() < 1)
        plugin::OpenStockDll(this, 0, QString(), false);
    else
        plugin::OpenStockDll(this, key.toInt(), DBGrid->focusedValue(wine::kWineryColumn).toString(), false);
    // The grid filter is rebuilt after the stock window closes, and a failure is shown to the
    // user.
    if (const Result<int> loaded = BuildGridFilter(); !loaded)
        reportError(loaded.error());
}

// A plug-in that may filter the grid while it is open; afterwards the user
// may go back to the whole grid.
void TF_Main::runFilteringPlugin(const QString& library, bool MainWindowState::*applied)
{
    // The flag is cleared before the run, so only what the plug-in sets during this run counts. It
    // is cleared again after, so no true value is left behind.
    m_state.*applied = false;
    try {
        plugin::RunFormDll(this, library);
    } catch (const std::exception& error) {
        // An exception is reported, yet the reload question is still asked if the flag was set
        // before it.
        reportError(QString::fromLocal8Bit(error.what()));
    }
    // The user is asked only when the plug-in set the flag. Only a yes answer reloads the grid.
    if (m_state.*applied && AskLangQuestion(QStringLiteral("AskForReloadAllDataInGrid")) == ui::IDYES) {
        refreshOrReport();
    }
    m_state.*applied = false;
}

void TF_Main::A_EatWithWineExecute()
{
    runFilteringPlugin(QStringLiteral("dishpairing.dll"), &MainWindowState::dishFilterApplied);
}

void TF_Main::A_MaturiteExecute()
{
    runFilteringPlugin(QStringLiteral("maturite.dll"), &MainWindowState::maturityFilterApplied);
}

void TF_Main::A_OptionsExecute()
{
    runFormPlugin(QStringLiteral("options.dll"));
    // The settings are reloaded before the refresh, so the grid reads the new options. The custom
    // captions and the winery style are applied again afterwards.
    LoadStartupSettings();
    refreshOrReport();
    LoadCustomFieldCaptions();
    ApplyWineryStyle();
}

void TF_Main::A_ShowSynthesisExecute()
{
    runFormPlugin(QStringLiteral("recap.dll"));
}

} // namespace cave::shell
