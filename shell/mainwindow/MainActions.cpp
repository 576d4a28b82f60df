/*
 * Builds every action of the main window from one constant table kept in ribbon order. Each row
 * names the MainActions field it fills, the object name, whether the action is checkable and which
 * exclusive group it joins, its large-button picture, its caption and hint keys with the caption's
 * language section, and a handler on the window. create must run first: it makes the actions and
 * stores them through the member pointers. connectHandlers, localise and all then walk the same
 * rows and read those fields. The order of the rows is the order that all returns.
 */
#include "MainActions.h"

#include "DisplayModes.h"
#include "F_Main.h"
#include "GridFilters.h"
#include "LabelPrinting.h"
#include "Language.h"
#include "LayoutsAndExports.h"
#include "MaintenanceCommands.h"
#include "PluginCommands.h"
#include "PluginLaunch.h"
#include "SideWindows.h"

#include <QAction>
#include <QActionGroup>

namespace cave::shell {

namespace {

// These are bits that combine in one flags value. Check|Notation is 3, and create tests each bit
// on its own, so such an action is checkable and joins the notation group but not the colour
// group.
enum Flag : unsigned { Plain = 0, Check = 1, Notation = 2, Colour = 4 };
// Only the caption lookup uses the section; localise looks every hint up without one.
enum Section { Common, Main }; // "CommonMessages" or the window's own "F_Main"
using Handler = void (*)(TF_Main&);
using Kind = LabelPrinting::Kind;
using Scope = LabelPrinting::Scope;
using Copies = LabelPrinting::Copies;

// One row of kActions, read the same way by create, connectHandlers, localise and all.
struct ActionSpec {
    // A pointer to a QAction* field of MainActions. this->*member reads or writes that field of
    // the object at hand, which is how one table fills every named field.
    QAction* MainActions::*member;
    // Becomes the action's object name; in the table it repeats the field's own name.
    const char* name;
    // Any mix of the Flag bits. Plain (0) gives an action that is not checkable and belongs to
    // neither group.
    unsigned flags;
    // Stored as the caveGlyph property by create and read back by glyphOf. Several rows share one
    // picture, such as charts32x32.bmp for A_Maturite, A_ShowSynthesis and A_BarPie.
    const char* glyph;   // large-button picture, or null
    const char* caption; // language key of the caption
    // localise turns Main into the section string "F_Main" and Common into a null QString passed
    // to GetLangText.
    Section section;
    // A row without a hint, such as A_Maturite, gets its caption text as its tooltip.
    const char* hint; // language key of the hint; null: the caption
    // Every row of the table sets a handler. Most reach a feature object of the window (commands,
    // filters, display, layouts, labels, maintenance, side windows); a few call the window or
    // plugin functions directly. For example, A_Nouveau calls OpenWineRecord(1) and A_OpenWine
    // calls OpenWineRecord(0). Each grouping row passes its own action to groupBy, and each report
    // row names its plug-in library, such as rep_inventory.dll.
    Handler handler;  // null: wired by its feature or not available yet
};

// The one list of the window's actions, in ribbon order.
const ActionSpec kActions[] = {
    {&MainActions::A_Nouveau, "A_Nouveau", Plain, "new32x32.bmp", "New", Main, "New.Hint",
     [](TF_Main& w) { w.commands().OpenWineRecord(1); }},
    {&MainActions::A_OpenWine, "A_OpenWine", Plain, "open32x32.bmp", "OpenForm", Common, "OpenForm.Hint",
     [](TF_Main& w) { w.commands().OpenWineRecord(0); }},
    {&MainActions::A_Consommer, "A_Consommer", Plain, "tirebouc32x32.bmp", "Drink", Common, "Drink.Hint",
     [](TF_Main& w) { w.commands().A_ConsommerExecute(); }},
    {&MainActions::A_Stock, "A_Stock", Plain, "barique32x32.bmp", "StockManager", Common, "StockManagerHint",
     [](TF_Main& w) { w.commands().A_StockExecute(); }},
    {&MainActions::A_StockOutBarCode, "A_StockOutBarCode", Plain, "barre32x32.bmp", "StockOutBarCode", Main, nullptr,
     [](TF_Main& w) { w.commands().A_StockOutBarCodeExecute(); }},
    {&MainActions::A_DrinkWith, "A_DrinkWith", Check, "couverts32x32.bmp", "EatWithAlcohol", Main, nullptr,
     [](TF_Main& w) { w.sideWindows().A_DrinkWithExecute(); }},
    {&MainActions::A_FindWineDrinkWithFiend, "A_FindWineDrinkWithFiend", Check, "humans32x32.bmp",
     "FindAlcoholByFriend", Main, nullptr, [](TF_Main& w) { w.sideWindows().A_FindWineDrinkWithFiendExecute(); }},
    {&MainActions::A_EatWithWine, "A_EatWithWine", Plain, "couverts32x32.bmp", "FindDish", Main, nullptr,
     [](TF_Main& w) { w.commands().A_EatWithWineExecute(); }},
    {&MainActions::A_Maturite, "A_Maturite", Plain, "charts32x32.bmp", "MaturityWine", Common, nullptr,
     [](TF_Main& w) { w.commands().A_MaturiteExecute(); }},
    {&MainActions::A_FirstRec, "A_FirstRec", Plain, "first32x32.bmp", "FirstRecord", Common, nullptr,
     [](TF_Main& w) { w.A_FirstRecExecute(); }},
    {&MainActions::A_PreviousRec, "A_PreviousRec", Plain, "prev32x32.bmp", "PreviousRecord", Common, nullptr,
     [](TF_Main& w) { w.A_PreviousRecExecute(); }},
    {&MainActions::A_NextRec, "A_NextRec", Plain, "next32x32.bmp", "NextRecord", Common, nullptr,
     [](TF_Main& w) { w.A_NextRecExecute(); }},
    {&MainActions::A_LastRec, "A_LastRec", Plain, "last32x32.bmp", "LastRecord", Common, nullptr,
     [](TF_Main& w) { w.A_LastRecExecute(); }},
    {&MainActions::A_MultiSelect, "A_MultiSelect", Check, nullptr, "MultiSelectRecord", Common,
     "MultiSelectRecord.Hint", [](TF_Main& w) { w.A_MultiSelectExecute(); }},
    {&MainActions::A_ShowAll, "A_ShowAll", Check, "jumelles32x32.bmp", "ShowAll", Common, nullptr,
     [](TF_Main& w) { w.filters().A_ShowAllExecute(); }},
    {&MainActions::A_HideStockEmpty, "A_HideStockEmpty", Check, nullptr, "CB_HideWineStockNull", Common, nullptr,
     [](TF_Main& w) { w.filters().A_HideStockEmptyExecute(); }},
    {&MainActions::A_Filter_Alert, "A_Filter_Alert", Check, nullptr, "ShowAlcoholStockAlertRaised", Main, nullptr,
     [](TF_Main& w) { w.filters().A_Filter_AlertExecute(); }},
    {&MainActions::A_Vins_Boire, "A_Vins_Boire", Check, nullptr, "ShowAlcoholToDrink", Main, nullptr,
     [](TF_Main& w) { w.filters().A_Vins_BoireExecute(); }},
    {&MainActions::A_PreOrderList, "A_PreOrderList", Check, nullptr, "PreOrderList", Common, nullptr,
     [](TF_Main& w) { w.filters().A_PreOrderListExecute(); }},
    {&MainActions::A_Group_Country, "A_Group_Country", Check, nullptr, "GroupByCountry", Common, nullptr,
     [](TF_Main& w) { w.filters().groupBy(w.actions().A_Group_Country); }},
    {&MainActions::A_Group_Region, "A_Group_Region", Check, nullptr, "GroupByRegion", Common, nullptr,
     [](TF_Main& w) { w.filters().groupBy(w.actions().A_Group_Region); }},
    {&MainActions::A_Group_Appellation, "A_Group_Appellation", Check, nullptr, "GroupByAppellation", Common, nullptr,
     [](TF_Main& w) { w.filters().groupBy(w.actions().A_Group_Appellation); }},
    {&MainActions::A_Group_Annee, "A_Group_Annee", Check, nullptr, "GroupByWineYear", Common, nullptr,
     [](TF_Main& w) { w.filters().groupBy(w.actions().A_Group_Annee); }},
    {&MainActions::A_Group_Type, "A_Group_Type", Check, nullptr, "GroupByAlcoholType", Common, nullptr,
     [](TF_Main& w) { w.filters().groupBy(w.actions().A_Group_Type); }},
    {&MainActions::A_Show_Label, "A_Show_Label", Check, nullptr, "ShowLabelInGrid", Common, nullptr,
     [](TF_Main& w) { w.display().A_Show_LabelExecute(); }},
    {&MainActions::A_Show_Entries, "A_Show_Entries", Check, nullptr, "ShowStockIn", Main, nullptr,
     [](TF_Main& w) { w.display().A_Show_EntriesExecute(); }},
    {&MainActions::A_Show_DrinkWine, "A_Show_DrinkWine", Check, nullptr, "ShowStockOut", Main, nullptr,
     [](TF_Main& w) { w.display().A_Show_DrinkWineExecute(); }},
    {&MainActions::A_ShowIndicBoire, "A_ShowIndicBoire", Check, nullptr, "ShowPictWhenToDrink", Main, nullptr,
     [](TF_Main& w) { w.display().A_ShowIndicBoireExecute(); }},
    {&MainActions::A_ShowNotation_Stars, "A_ShowNotation_Stars", Check | Notation, nullptr, "NotationStars", Main,
     nullptr, [](TF_Main& w) { w.display().SetNotationMode(0); }},
    {&MainActions::A_ShowNotation_Verre, "A_ShowNotation_Verre", Check | Notation, nullptr, "NotationRedGlass", Main,
     nullptr, [](TF_Main& w) { w.display().SetNotationMode(1); }},
    {&MainActions::A_ShowNotation_Heart, "A_ShowNotation_Heart", Check | Notation, nullptr, "NotationHeart", Main,
     nullptr, [](TF_Main& w) { w.display().SetNotationMode(2); }},
    {&MainActions::A_ShowNotation_Glass, "A_ShowNotation_Glass", Check | Notation, nullptr, "NotationGlass", Main,
     nullptr, [](TF_Main& w) { w.display().SetNotationMode(3); }},
    {&MainActions::A_ShowNotation_BlueGrappe, "A_ShowNotation_BlueGrappe", Check | Notation, nullptr,
     "NotationBlueGrapes", Main, nullptr, [](TF_Main& w) { w.display().SetNotationMode(4); }},
    {&MainActions::A_ShowNotation_None, "A_ShowNotation_None", Check | Notation, nullptr, "DontShow", Common, nullptr,
     [](TF_Main& w) { w.display().SetNotationMode(-1); }},
    {&MainActions::A_ShowNotation_Completed, "A_ShowNotation_Completed", Check, nullptr, "NotationFillEmptyPicture",
     Main, nullptr, [](TF_Main& w) { w.display().A_ShowNotation_CompletedExecute(); }},
    {&MainActions::A_ShowWineColor, "A_ShowWineColor", Check | Colour, nullptr, "ShowAlcoholTypeColumnColor", Main,
     nullptr, [](TF_Main& w) { w.display().setColourMode(0); }},
    {&MainActions::A_ShowWineColoredCell, "A_ShowWineColoredCell", Check | Colour, nullptr, "ShowAlcoholColorNewColumn",
     Main, nullptr, [](TF_Main& w) { w.display().setColourMode(1); }},
    {&MainActions::A_ShowWineColoredBottle, "A_ShowWineColoredBottle", Check | Colour, nullptr,
     "ShowAlcoholColorBottle", Main, nullptr, [](TF_Main& w) { w.display().setColourMode(2); }},
    {&MainActions::A_ShowWineColor_None, "A_ShowWineColor_None", Check | Colour, nullptr, "ShowAlcoholColorNone", Main,
     nullptr, [](TF_Main& w) { w.display().setColourMode(-1); }},
    {&MainActions::A_SaveGrid, "A_SaveGrid", Plain, nullptr, "SaveGrid", Common, nullptr,
     [](TF_Main& w) { w.layouts().A_SaveGridExecute(); }},
    {&MainActions::A_LoadGrid, "A_LoadGrid", Plain, nullptr, "LoadGrid", Common, nullptr,
     [](TF_Main& w) { w.layouts().A_LoadGridExecute(); }},
    {&MainActions::A_UseLastSavedGrid, "A_UseLastSavedGrid", Check, nullptr, "UseLastSavedGrid", Main, nullptr,
     [](TF_Main& w) { w.layouts().A_UseLastSavedGridExecute(); }},
    {&MainActions::A_Export_Excel, "A_Export_Excel", Plain, nullptr, "ExportToExcel", Common, nullptr,
     [](TF_Main& w) { w.layouts().A_Export_ExcelExecute(); }},
    {&MainActions::A_Export_HTML, "A_Export_HTML", Plain, nullptr, "ExportToHTML", Common, nullptr,
     [](TF_Main& w) { w.layouts().A_Export_HTMLExecute(); }},
    {&MainActions::A_Export_XML, "A_Export_XML", Plain, nullptr, "ExportToXML", Common, nullptr,
     [](TF_Main& w) { w.layouts().A_Export_XMLExecute(); }},
    {&MainActions::A_PrintCurrentGrid, "A_PrintCurrentGrid", Plain, "print32x32.bmp", "PrintCurrentGrid", Main, nullptr,
     [](TF_Main& w) { w.layouts().A_PrintCurrentGridExecute(); }},
    {&MainActions::A_ShowSynthesis, "A_ShowSynthesis", Plain, "charts32x32.bmp", "Synthesis", Common, nullptr,
     [](TF_Main& w) { w.commands().A_ShowSynthesisExecute(); }},
    {&MainActions::A_BarPie, "A_BarPie", Plain, "charts32x32.bmp", "Charts", Main, nullptr,
     [](TF_Main& w) { w.commands().runFormPlugin(QStringLiteral("stats.dll")); }},
    {&MainActions::A_VintageCode, "A_VintageCode", Plain, "note2032x32.bmp", "NotationWineYear", Common, nullptr,
     [](TF_Main& w) { w.commands().runFormPlugin(QStringLiteral("hg.dll")); }},
    {&MainActions::A_VintageNotation, "A_VintageNotation", Plain, "note2032x32.bmp", "VintageNotation", Main, nullptr,
     [](TF_Main& w) { w.commands().runFormPlugin(QStringLiteral("notes.dll")); }},
    {&MainActions::A_Print_CellarBook, "A_Print_CellarBook", Plain, "print32x32.bmp", "PrintcellarBook", Common,
     nullptr, [](TF_Main& w) { w.commands().A_Print_CellarBookExecute(); }},
    {&MainActions::A_Print_Wine_List, "A_Print_Wine_List", Plain, "print32x32.bmp", "PrintAlcoholList", Main, nullptr,
     [](TF_Main& w) { w.commands().A_Print_Wine_ListExecute(); }},
    {&MainActions::A_Print_Wine_App, "A_Print_Wine_App", Plain, "print32x32.bmp", "ReportTastingForm", Common, nullptr,
     [](TF_Main& w) { w.commands().runReport(QStringLiteral("rep_tasting.dll")); }},
    {&MainActions::A_Inventaire, "A_Inventaire", Plain, nullptr, "SimpleInventory", Common, nullptr,
     [](TF_Main& w) { w.commands().runReport(QStringLiteral("rep_inventory.dll")); }},
    {&MainActions::A_InventaireDetail, "A_InventaireDetail", Plain, nullptr, "InventoryWithSiteXY", Common, nullptr,
     [](TF_Main& w) { w.commands().runReport(QStringLiteral("rep_cellarmap.dll")); }},
    {&MainActions::A_PrintWinesToDrink, "A_PrintWinesToDrink", Plain, nullptr, "ListForBottlesToDrink", Common, nullptr,
     [](TF_Main& w) { w.commands().printFromThisYear("VIN_BOIRE_DEBUT"); }},
    {&MainActions::A_PrintApogee, "A_PrintApogee", Plain, nullptr, "ListForBottlesToApogee", Common, nullptr,
     [](TF_Main& w) { w.commands().printFromThisYear("VIN_APOGEE_DEBUT"); }},
    {&MainActions::A_EntryLog, "A_EntryLog", Plain, nullptr, "StokInLog", Common, nullptr,
     [](TF_Main& w) { w.commands().runReport(QStringLiteral("rep_entries.dll")); }},
    {&MainActions::A_DrinkLog, "A_DrinkLog", Plain, nullptr, "StokOutLog", Common, nullptr,
     [](TF_Main& w) { w.commands().runReport(QStringLiteral("rep_exits.dll")); }},
    {&MainActions::A_Print_EmptyDrink, "A_Print_EmptyDrink", Plain, "print32x32.bmp", "EmptyStockOutForm", Main,
     nullptr, [](TF_Main& w) { w.commands().runReport(QStringLiteral("rep_exitsheet.dll")); }},
    {&MainActions::A_Print_Address, "A_Print_Address", Plain, "print32x32.bmp", "AddressList", Common, nullptr,
     [](TF_Main& w) { w.commands().runReport(QStringLiteral("rep_contacts.dll")); }},
    {&MainActions::A_PrintPreOrderList, "A_PrintPreOrderList", Plain, "print32x32.bmp", "PreOrderList", Common, nullptr,
     [](TF_Main& w) { w.commands().runReport(QStringLiteral("rep_futures.dll")); }},
    {&MainActions::A_Print_Bottle_Label_All_Selected, "A_Print_Bottle_Label_All_Selected", Plain, nullptr,
     "AllNeckForSelectedAlcohol", Main, nullptr,
     [](TF_Main& w) { w.labels().print(Kind::NeckTags, Scope::FocusedWine, Copies::All); }},
    {&MainActions::A_Print_Bottle_Label_One_Selected, "A_Print_Bottle_Label_One_Selected", Plain, nullptr,
     "OneNeckForSelectedAlcohol", Main, nullptr,
     [](TF_Main& w) { w.labels().print(Kind::NeckTags, Scope::FocusedWine, Copies::One); }},
    {&MainActions::A_Print_Bottle_Label_MultiSelected, "A_Print_Bottle_Label_MultiSelected", Plain, nullptr,
     "AllNeckForMultiSelected", Main, nullptr,
     [](TF_Main& w) { w.labels().print(Kind::NeckTags, Scope::Selection, Copies::All); }},
    {&MainActions::A_Print_Bottle_Label_One_ForMultiSelected, "A_Print_Bottle_Label_One_ForMultiSelected", Plain,
     nullptr, "OneNeckForMultiSelected", Main, nullptr,
     [](TF_Main& w) { w.labels().print(Kind::NeckTags, Scope::Selection, Copies::One); }},
    {&MainActions::A_Print_Bottle_Label_All_ForAll, "A_Print_Bottle_Label_All_ForAll", Plain, nullptr,
     "AllNeckAllCellar", Main, nullptr,
     [](TF_Main& w) { w.labels().print(Kind::NeckTags, Scope::WholeCellar, Copies::All); }},
    {&MainActions::A_Print_Bottle_Label_One_ForAll, "A_Print_Bottle_Label_One_ForAll", Plain, nullptr,
     "OneNeckAllCellar", Main, nullptr,
     [](TF_Main& w) { w.labels().print(Kind::NeckTags, Scope::WholeCellar, Copies::One); }},
    {&MainActions::A_Print_Label_All_Selected, "A_Print_Label_All_Selected", Plain, nullptr,
     "AllLabelForSelectedAlcohol", Main, nullptr,
     [](TF_Main& w) { w.labels().print(Kind::Labels, Scope::FocusedWine, Copies::All); }},
    {&MainActions::A_Print_Label_One_Selected, "A_Print_Label_One_Selected", Plain, nullptr,
     "OneLabelForSelectedAlcohol", Main, nullptr,
     [](TF_Main& w) { w.labels().print(Kind::Labels, Scope::FocusedWine, Copies::One); }},
    {&MainActions::A_Print_Label_MultiSelected, "A_Print_Label_MultiSelected", Plain, nullptr,
     "AllLabelForMultiSelected", Main, nullptr,
     [](TF_Main& w) { w.labels().print(Kind::Labels, Scope::Selection, Copies::All); }},
    {&MainActions::A_Print_Label_One_ForMultiSelected, "A_Print_Label_One_ForMultiSelected", Plain, nullptr,
     "OneLabelForMultiSelected", Main, nullptr,
     [](TF_Main& w) { w.labels().print(Kind::Labels, Scope::Selection, Copies::All); }},
    {&MainActions::A_Print_Label_All_ForAll, "A_Print_Label_All_ForAll", Plain, nullptr, "AllLabelAllCellar", Main,
     nullptr, [](TF_Main& w) { w.labels().print(Kind::Labels, Scope::WholeCellar, Copies::All); }},
    {&MainActions::A_Print_Label_One_ForAll, "A_Print_Label_One_ForAll", Plain, nullptr, "OneLabelAllCellar", Main,
     nullptr, [](TF_Main& w) { w.labels().print(Kind::Labels, Scope::WholeCellar, Copies::One); }},
    {&MainActions::A_Options, "A_Options", Plain, "params32x32.bmp", "GeneralSettings", Common, nullptr,
     [](TF_Main& w) { w.commands().A_OptionsExecute(); }},
    {&MainActions::A_StyleNone, "A_StyleNone", Check, nullptr, "None", Common, nullptr,
     [](TF_Main& w) { w.A_StyleNoneExecute(); }},
    {&MainActions::A_Help, "A_Help", Plain, "aide32x32.bmp", "Help", Common, nullptr,
     [](TF_Main& w) { w.A_HelpExecute(); }},
    {&MainActions::A_Close, "A_Close", Plain, "close32x32.bmp", "Close", Common, nullptr,
     [](TF_Main& w) { w.A_CloseExecute(); }},
    {&MainActions::A_Origins, "A_Origins", Plain, nullptr, "ListCountryRegionAppellation", Common, nullptr,
     [](TF_Main& w) { w.commands().runFormPlugin(QStringLiteral("origins.dll")); }},
    {&MainActions::A_Typelist, "A_Typelist", Plain, nullptr, "AlcoholType", Common, nullptr,
     [](TF_Main& w) { w.commands().runFormPlugin(QStringLiteral("typelist.dll")); }},
    {&MainActions::A_Awardlist, "A_Awardlist", Plain, nullptr, "Contest", Common, nullptr,
     [](TF_Main& w) { w.commands().runFormPlugin(QStringLiteral("awardlist.dll")); }},
    {&MainActions::A_Ranklistements, "A_Ranklistements", Plain, nullptr, "Classification", Common, nullptr,
     [](TF_Main& w) { w.commands().runFormPlugin(QStringLiteral("ranklist.dll")); }},
    {&MainActions::A_LBottlesFormats, "A_LBottlesFormats", Plain, nullptr, "ListBottleSize", Common, nullptr,
     [](TF_Main& w) { w.commands().runFormPlugin(QStringLiteral("sizelist.dll")); }},
    {&MainActions::A_Grapelist, "A_Grapelist", Plain, nullptr, "TypeofVine", Common, nullptr,
     [](TF_Main& w) { w.commands().runFormPlugin(QStringLiteral("grapelist.dll")); }},
    {&MainActions::A_Scorelist, "A_Scorelist", Plain, nullptr, "Notations", Common, nullptr,
     [](TF_Main& w) { w.commands().runFormPlugin(QStringLiteral("scorelist.dll")); }},
    {&MainActions::A_Producteurs, "A_Producteurs", Plain, "chateau32x32.bmp", "WineProducer", Common, nullptr,
     [](TF_Main& w) { plugin::OpenProducerDll(&w, 0, false); }},
    {&MainActions::A_Fournisseurs, "A_Fournisseurs", Plain, "visa32x32.bmp", "Supplier", Common, nullptr,
     [](TF_Main& w) { plugin::OpenRosterbookDll(&w, 0, false); }},
    {&MainActions::A_Recalc_Stock, "A_Recalc_Stock", Plain, nullptr, "RefreshStock", Common, nullptr,
     [](TF_Main& w) { w.maintenance().A_Recalc_StockExecute(); }},
    {&MainActions::A_Auto_StarsAll, "A_Auto_StarsAll", Plain, nullptr, "AutomaticNotation", Common, nullptr,
     [](TF_Main& w) { w.maintenance().A_Auto_StarsAllExecute(); }},
    {&MainActions::A_CheckDB, "A_CheckDB", Plain, nullptr, "CheckDatabaseIntegrity", Main, nullptr,
     [](TF_Main& w) { w.maintenance().A_CheckDBExecute(); }},
    {&MainActions::A_DeleteSamples, "A_DeleteSamples", Plain, nullptr, "DeleteSamplesData", Common, nullptr,
     [](TF_Main& w) { w.maintenance().A_DeleteSamplesExecute(); }},
    {&MainActions::A_SetDatabasePath, "A_SetDatabasePath", Plain, nullptr, "DatabasePath", Common, nullptr,
     [](TF_Main& w) { w.maintenance().A_SetDatabasePathExecute(); }},
    {&MainActions::A_OpenCellar, "A_OpenCellar", Plain, nullptr, "OpenCellar", Main, nullptr,
     [](TF_Main& w) { w.commands().A_OpenCellarExecute(); }},
    {&MainActions::A_ShowBDDName, "A_ShowBDDName", Plain, nullptr, "ShowDatabaseName", Main, nullptr,
     [](TF_Main& w) { w.commands().A_ShowBDDNameExecute(); }},
    {&MainActions::A_CheckUpdate, "A_CheckUpdate", Plain, nullptr, "CheckForUpdate", Common, nullptr,
     [](TF_Main& w) { w.commands().A_CheckUpdateExecute(); }},
    {&MainActions::A_GoForum, "A_GoForum", Plain, nullptr, "ForumAccess", Common, nullptr,
     [](TF_Main& w) { w.commands().A_GoForumExecute(); }},
};

// The name of the dynamic property that holds the picture's file name. create writes it and
// glyphOf reads it, so both must use this one constant.
const char* const kGlyphProperty = "caveGlyph";

} // namespace

// Must run before connectHandlers, localise and all, which read the fields filled here. Calling it
// again makes new actions and new groups, and the earlier ones stay children of their owner.
void MainActions::create(QObject* owner)
{
    // QActionGroup is exclusive by default, so checking one notation action unchecks the others in
    // the group.
    notationGroup = new QActionGroup(owner);
    // The four colour actions, wired to setColourMode 0, 1, 2 and -1, form their own exclusive
    // group.
    colourGroup = new QActionGroup(owner);
    // Creation follows row order, so a new action needs its own row here; only rows are ever
    // created, connected or localised.
    for (const ActionSpec& spec : kActions) {
        // Parented to owner, which deletes the actions when it is destroyed.
        auto* action = new QAction(owner);
        action->setObjectName(QLatin1String(spec.name));
        // The unsigned bit test converts to bool. Check|Colour is 5, and 5 & 1 is 1, so the action
        // is checkable; Plain gives 0, so it is not.
        action->setCheckable(spec.flags & Check);
        // Rows without a picture set no property, so glyphOf returns an empty string for them.
        if (spec.glyph)
            action->setProperty(kGlyphProperty, QLatin1String(spec.glyph));
        // Six actions join this group: Stars, Verre, Heart, Glass and BlueGrappe pass 0 to 4 to
        // SetNotationMode, and A_ShowNotation_None passes -1. A_ShowNotation_Completed is
        // checkable but stays outside the group.
        if (spec.flags & Notation)
            notationGroup->addAction(action);
        if (spec.flags & Colour)
            colourGroup->addAction(action);
        // Stores the new action in the field the row names, for example A_Nouveau for the first
        // row.
        this->*spec.member = action;
    }
}

// Connects each action's triggered signal to its row's handler, with the window as context, so the
// connections end when the window is destroyed. Each call adds connections, so calling it twice
// runs each handler twice per trigger.
void MainActions::connectHandlers(TF_Main& window) const
{
    for (const ActionSpec& spec : kActions) {
        // A row with a null handler is skipped and its action stays unconnected here.
        if (const Handler handler = spec.handler)
            QObject::connect(this->*spec.member, &QAction::triggered, &window, [&window, handler] { handler(window); });
    }
}

// Sets the text, icon text and tooltip of every action from the language file. It only overwrites
// values, so it can run again to show another language.
void MainActions::localise() const
{
    const QString mainSection = QStringLiteral("F_Main");
    for (const ActionSpec& spec : kActions) {
        QAction* action = this->*spec.member;
        // A_Nouveau, a Main row with the caption "New", is looked up as GetLangText("New",
        // "F_Main"). A_OpenWine, a Common row, is looked up as GetLangText("OpenForm", QString()).
        const QString text = GetLangText(QLatin1String(spec.caption), spec.section == Main ? mainSection : QString());
        action->setText(text);
        // The same localised text goes to the icon text, so both read alike wherever the action
        // appears.
        action->setIconText(text);
        // Hints ignore the row's section. "New.Hint" of the Main row A_Nouveau is looked up with
        // the one-argument GetLangText.
        action->setToolTip(spec.hint ? GetLangText(QLatin1String(spec.hint)) : text);
    }
}

// Returns one pointer per row, in table order, which is ribbon order. The pointers are the actions
// only once create has run.
QList<QAction*> MainActions::all() const
{
    QList<QAction*> out;
    for (const ActionSpec& spec : kActions)
        out << this->*spec.member;
    return out;
}

// Returns the large-button picture's file name, for instance "new32x32.bmp" for A_Nouveau. A null
// action, or one without a picture, gives an empty string.
QString MainActions::glyphOf(const QAction* action)
{
    return action ? action->property(kGlyphProperty).toString() : QString();
}

} // namespace cave::shell
