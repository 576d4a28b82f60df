// Every caption and hint of the main window, from the language file.
#include "F_Main.h"

#include "DataGrid.h"
#include "Globals.h"
#include "GridTexts.h"
#include "Language.h"
#include "MainRibbon.h"
#include "RadioMenu.h"
#include "Ribbon.h"
#include "RibbonGroup.h"
#include "WineGridColumns.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>

namespace cave::shell {

namespace {

// A caption; the hint repeats it unless one is given.
void caption(QAction* action, const QString& text, const QString& hint = QString())
{
    action->setText(text);
    action->setIconText(text);
    action->setToolTip(hint.isEmpty() ? text : hint);
}

} // namespace

void TF_Main::LocaliseCaptions()
{
    MainActions& a = m_actions;
    MainRibbon& r = *m_ribbonParts;
    m_ribbon->beginUpdate();
    setWindowTitle(globals().applicationTitle);

    // Ribbon tabs and toolbars
    const QString manage = GetLangText(QStringLiteral("ManageAlcohols"), QStringLiteral("F_Main"));
    m_ribbon->setTabCaption(MainRibbon::RibbonTabBottles, manage);
    m_ribbon->setTabCaption(MainRibbon::RibbonTabStats, GetLangText(QStringLiteral("TabsReportsAndCharts")));
    m_ribbon->setTabCaption(MainRibbon::RibbonTabParams, GetLangText(QStringLiteral("GeneralSettings")));
    r.barWines->setCaption(manage);
    r.barRecords->setCaption(GetLangText(QStringLiteral("GroupRecords"), QStringLiteral("F_Main")));
    r.barFilters->setCaption(GetLangText(QStringLiteral("GroupFilters"), QStringLiteral("F_Main")));
    r.barPairing->setCaption(GetLangText(QStringLiteral("GroupPairing"), QStringLiteral("F_Main")));
    r.barTabs->setCaption(GetLangText(QStringLiteral("GroupPages"), QStringLiteral("F_Main")));
    r.barStatistics->setCaption(GetLangText(QStringLiteral("BarManagerStatistics")));
    r.barReports->setCaption(GetLangText(QStringLiteral("GroupReports"), QStringLiteral("F_Main")));
    r.barLabels->setCaption(GetLangText(QStringLiteral("GroupLabels"), QStringLiteral("F_Main")));
    r.barSettings->setCaption(GetLangText(QStringLiteral("BarManagerSettings")));
    r.barLists->setCaption(GetLangText(QStringLiteral("BtnLists")));
    r.barTools->setCaption(GetLangText(QStringLiteral("Tools")));
    caption(r.statsButton, GetLangText(QStringLiteral("BarManagerStatistics")));
    caption(r.settingsButton, GetLangText(QStringLiteral("BarManagerSettings")));

    // Wines, records and pairing
    caption(a.A_Nouveau, GetLangText(QStringLiteral("New")), GetLangText(QStringLiteral("New.Hint")));
    caption(a.A_OpenWine, GetLangText(QStringLiteral("OpenForm")), GetLangText(QStringLiteral("OpenForm.Hint")));
    caption(a.A_Consommer, GetLangText(QStringLiteral("Drink")), GetLangText(QStringLiteral("Drink.Hint")));
    caption(a.A_Stock, GetLangText(QStringLiteral("StockManager")), GetLangText(QStringLiteral("StockManagerHint")));
    caption(a.A_StockOutBarCode, GetLangText(QStringLiteral("StockOutBarCode"), QStringLiteral("F_Main")));
    caption(a.A_MultiSelect, GetLangText(QStringLiteral("MultiSelectRecord")),
            GetLangText(QStringLiteral("MultiSelectRecord.Hint")));
    caption(a.A_FirstRec, GetLangText(QStringLiteral("FirstRecord")));
    caption(a.A_PreviousRec, GetLangText(QStringLiteral("PreviousRecord")));
    caption(a.A_NextRec, GetLangText(QStringLiteral("NextRecord")));
    caption(a.A_LastRec, GetLangText(QStringLiteral("LastRecord")));
    caption(a.A_DrinkWith, GetLangText(QStringLiteral("EatWithAlcohol"), QStringLiteral("F_Main")));
    caption(a.A_FindWineDrinkWithFiend, GetLangText(QStringLiteral("FindAlcoholByFriend"), QStringLiteral("F_Main")));
    caption(a.A_EatWithWine, GetLangText(QStringLiteral("FindDish"), QStringLiteral("F_Main")));
    caption(a.A_Maturite, GetLangText(QStringLiteral("MaturityWine")));

    // Filters and grouping
    caption(a.A_ShowAll, GetLangText(QStringLiteral("ShowAll")));
    caption(a.A_HideStockEmpty, GetLangText(QStringLiteral("CB_HideWineStockNull")));
    caption(a.A_Filter_Alert, GetLangText(QStringLiteral("ShowAlcoholStockAlertRaised"), QStringLiteral("F_Main")));
    caption(a.A_Vins_Boire, GetLangText(QStringLiteral("ShowAlcoholToDrink"), QStringLiteral("F_Main")));
    caption(a.A_PreOrderList, GetLangText(QStringLiteral("PreOrderList")));
    caption(r.groupButton, GetLangText(QStringLiteral("GroupBy")));
    caption(a.A_Group_Country, GetLangText(QStringLiteral("GroupByCountry")));
    caption(a.A_Group_Region, GetLangText(QStringLiteral("GroupByRegion")));
    caption(a.A_Group_Appellation, GetLangText(QStringLiteral("GroupByAppellation")));
    caption(a.A_Group_Type, GetLangText(QStringLiteral("GroupByAlcoholType")));
    caption(a.A_Group_Annee, GetLangText(QStringLiteral("GroupByWineYear")));

    // Display
    caption(r.showButton, GetLangText(QStringLiteral("Show")), GetLangText(QStringLiteral("Show.Hint")));
    caption(a.A_Show_Label, GetLangText(QStringLiteral("ShowLabelInGrid")));
    caption(a.A_Show_Entries, GetLangText(QStringLiteral("ShowStockIn"), QStringLiteral("F_Main")));
    caption(a.A_Show_DrinkWine, GetLangText(QStringLiteral("ShowStockOut"), QStringLiteral("F_Main")));
    caption(a.A_ShowIndicBoire, GetLangText(QStringLiteral("ShowPictWhenToDrink"), QStringLiteral("F_Main")));
    r.notationMenu->setTitle(GetLangText(QStringLiteral("Notation")));
    caption(a.A_ShowNotation_Stars, GetLangText(QStringLiteral("NotationStars"), QStringLiteral("F_Main")));
    caption(a.A_ShowNotation_Verre, GetLangText(QStringLiteral("NotationRedGlass"), QStringLiteral("F_Main")));
    caption(a.A_ShowNotation_Heart, GetLangText(QStringLiteral("NotationHeart"), QStringLiteral("F_Main")));
    caption(a.A_ShowNotation_Glass, GetLangText(QStringLiteral("NotationGlass"), QStringLiteral("F_Main")));
    caption(a.A_ShowNotation_BlueGrappe, GetLangText(QStringLiteral("NotationBlueGrapes"), QStringLiteral("F_Main")));
    caption(a.A_ShowNotation_None, GetLangText(QStringLiteral("DontShow")));
    caption(a.A_ShowNotation_Completed, GetLangText(QStringLiteral("NotationFillEmptyPicture"), QStringLiteral("F_Main")));
    r.colourMenu->setTitle(GetLangText(QStringLiteral("ShowAlcoholColor"), QStringLiteral("F_Main")));
    caption(a.A_ShowWineColor, GetLangText(QStringLiteral("ShowAlcoholTypeColumnColor"), QStringLiteral("F_Main")));
    caption(a.A_ShowWineColoredCell, GetLangText(QStringLiteral("ShowAlcoholColorNewColumn"), QStringLiteral("F_Main")));
    caption(a.A_ShowWineColoredBottle, GetLangText(QStringLiteral("ShowAlcoholColorBottle"), QStringLiteral("F_Main")));
    caption(a.A_ShowWineColor_None, GetLangText(QStringLiteral("ShowAlcoholColorNone"), QStringLiteral("F_Main")));

    // Grid layouts, exports, printing
    caption(r.gridButton, GetLangText(QStringLiteral("Grid")));
    caption(a.A_SaveGrid, GetLangText(QStringLiteral("SaveGrid")));
    caption(a.A_LoadGrid, GetLangText(QStringLiteral("LoadGrid")));
    caption(a.A_UseLastSavedGrid, GetLangText(QStringLiteral("UseLastSavedGrid"), QStringLiteral("F_Main")));
    caption(a.A_Export_Excel, GetLangText(QStringLiteral("ExportToExcel")));
    caption(a.A_Export_HTML, GetLangText(QStringLiteral("ExportToHTML")));
    caption(a.A_Export_XML, GetLangText(QStringLiteral("ExportToXML")));
    caption(a.A_PrintCurrentGrid, GetLangText(QStringLiteral("PrintCurrentGrid"), QStringLiteral("F_Main")));

    // Reports and charts
    caption(a.A_ShowSynthesis, GetLangText(QStringLiteral("Synthesis")));
    caption(a.A_BarPie, GetLangText(QStringLiteral("Charts"), QStringLiteral("F_Main")));
    caption(a.A_VintageCode, GetLangText(QStringLiteral("NotationWineYear")));
    caption(a.A_VintageNotation, GetLangText(QStringLiteral("VintageNotation"), QStringLiteral("F_Main")));
    caption(a.A_Print_CellarBook, GetLangText(QStringLiteral("PrintcellarBook")));
    caption(a.A_Print_Wine_List, GetLangText(QStringLiteral("PrintAlcoholList"), QStringLiteral("F_Main")));
    caption(a.A_Print_Wine_App, GetLangText(QStringLiteral("ReportTastingForm")));
    caption(r.inventoryButton, GetLangText(QStringLiteral("Inventory")));
    caption(a.A_Inventaire, GetLangText(QStringLiteral("SimpleInventory")));
    caption(a.A_InventaireDetail, GetLangText(QStringLiteral("InventoryWithSiteXY")));
    caption(r.toDrinkButton, GetLangText(QStringLiteral("ToDrink")));
    caption(a.A_PrintWinesToDrink, GetLangText(QStringLiteral("ListForBottlesToDrink")));
    caption(a.A_PrintApogee, GetLangText(QStringLiteral("ListForBottlesToApogee")));
    caption(r.logsButton, GetLangText(QStringLiteral("Logs")));
    caption(a.A_EntryLog, GetLangText(QStringLiteral("StokInLog")));
    caption(a.A_DrinkLog, GetLangText(QStringLiteral("StokOutLog")));
    caption(a.A_Print_EmptyDrink, GetLangText(QStringLiteral("EmptyStockOutForm"), QStringLiteral("F_Main")));
    caption(a.A_Print_Address, GetLangText(QStringLiteral("AddressList")));
    caption(a.A_PrintPreOrderList, GetLangText(QStringLiteral("PreOrderList")));

    // Neck labels and labels
    caption(r.neckLabelButton, GetLangText(QStringLiteral("BtnBottleLabel")));
    caption(r.labelButton, GetLangText(QStringLiteral("BtnLabel")));
    const QString sections[] = {GetLangText(QStringLiteral("CurrentRecordInGrid"), QStringLiteral("F_Main")),
                                GetLangText(QStringLiteral("AllSelectedRecordsInGrid"), QStringLiteral("F_Main")),
                                GetLangText(QStringLiteral("AllCellar"), QStringLiteral("F_Main"))};
    for (int i = 0; i < 3; ++i) {
        r.neckSections[i]->setText(sections[i]);
        r.labelSections[i]->setText(sections[i]);
    }
    caption(a.A_Print_Bottle_Label_All_Selected, GetLangText(QStringLiteral("AllNeckForSelectedAlcohol"), QStringLiteral("F_Main")));
    caption(a.A_Print_Bottle_Label_One_Selected, GetLangText(QStringLiteral("OneNeckForSelectedAlcohol"), QStringLiteral("F_Main")));
    caption(a.A_Print_Bottle_Label_MultiSelected, GetLangText(QStringLiteral("AllNeckForMultiSelected"), QStringLiteral("F_Main")));
    caption(a.A_Print_Bottle_Label_One_ForMultiSelected,
            GetLangText(QStringLiteral("OneNeckForMultiSelected"), QStringLiteral("F_Main")));
    caption(a.A_Print_Bottle_Label_All_ForAll, GetLangText(QStringLiteral("AllNeckAllCellar"), QStringLiteral("F_Main")));
    caption(a.A_Print_Bottle_Label_One_ForAll, GetLangText(QStringLiteral("OneNeckAllCellar"), QStringLiteral("F_Main")));
    caption(a.A_Print_Label_All_Selected, GetLangText(QStringLiteral("AllLabelForSelectedAlcohol"), QStringLiteral("F_Main")));
    caption(a.A_Print_Label_One_Selected, GetLangText(QStringLiteral("OneLabelForSelectedAlcohol"), QStringLiteral("F_Main")));
    caption(a.A_Print_Label_MultiSelected, GetLangText(QStringLiteral("AllLabelForMultiSelected"), QStringLiteral("F_Main")));
    caption(a.A_Print_Label_One_ForMultiSelected, GetLangText(QStringLiteral("OneLabelForMultiSelected"), QStringLiteral("F_Main")));
    caption(a.A_Print_Label_All_ForAll, GetLangText(QStringLiteral("AllLabelAllCellar"), QStringLiteral("F_Main")));
    caption(a.A_Print_Label_One_ForAll, GetLangText(QStringLiteral("OneLabelAllCellar"), QStringLiteral("F_Main")));

    // Settings, lists and tools
    caption(a.A_Options, GetLangText(QStringLiteral("GeneralSettings")));
    caption(r.languageButton, GetLangText(QStringLiteral("Language")));
    r.SubItemLangue->setTitle(GetLangText(QStringLiteral("Language")));
    caption(r.themeButton, GetLangText(QStringLiteral("DisplayTheme")));
    caption(a.A_StyleNone, GetLangText(QStringLiteral("None")));
    caption(a.A_Help, GetLangText(QStringLiteral("Help")));
    caption(a.A_Close, GetLangText(QStringLiteral("Close")));
    caption(r.listsButton, GetLangText(QStringLiteral("BtnLists")));
    caption(a.A_Origins, GetLangText(QStringLiteral("ListCountryRegionAppellation")));
    caption(a.A_Typelist, GetLangText(QStringLiteral("AlcoholType")));
    caption(a.A_Awardlist, GetLangText(QStringLiteral("Contest")));
    caption(a.A_Ranklistements, GetLangText(QStringLiteral("Classification")));
    caption(a.A_LBottlesFormats, GetLangText(QStringLiteral("ListBottleSize")));
    caption(a.A_Grapelist, GetLangText(QStringLiteral("TypeofVine")));
    caption(a.A_Scorelist, GetLangText(QStringLiteral("Notations")));
    caption(a.A_Producteurs, GetLangText(QStringLiteral("WineProducer")));
    caption(a.A_Fournisseurs, GetLangText(QStringLiteral("Supplier")));
    caption(a.A_Recalc_Stock, GetLangText(QStringLiteral("RefreshStock")));
    caption(a.A_Auto_StarsAll, GetLangText(QStringLiteral("AutomaticNotation")));
    caption(a.A_CheckDB, GetLangText(QStringLiteral("CheckDatabaseIntegrity"), QStringLiteral("F_Main")));
    caption(a.A_DeleteSamples, GetLangText(QStringLiteral("DeleteSamplesData")));
    caption(a.A_SetDatabasePath, GetLangText(QStringLiteral("DatabasePath")));
    caption(a.A_OpenCellar, GetLangText(QStringLiteral("OpenCellar"), QStringLiteral("F_Main")));
    caption(a.A_ShowBDDName, GetLangText(QStringLiteral("ShowDatabaseName"), QStringLiteral("F_Main")));
    caption(a.A_CheckUpdate, GetLangText(QStringLiteral("CheckForUpdate")));
    caption(a.A_GoForum, GetLangText(QStringLiteral("ForumAccess")));

    localiseGridCaptions();
    m_ribbon->endUpdate();
}

void TF_Main::localiseGridCaptions()
{
    const auto col = [this](const QString& id, const QString& text) { DBGrid->setColumnCaption(id, text); };
    col(QStringLiteral("VIN_IDX"), GetLangText(QStringLiteral("Number")));
    col(wine::kBottleColumn, GetLangText(QStringLiteral("ColorPict")));
    col(wine::kColourColumn, GetLangText(QStringLiteral("ColorPict")));
    col(wine::kLabelColumn, GetLangText(QStringLiteral("WineLabel")));
    col(wine::kThumbnailColumn, GetLangText(QStringLiteral("WineLabel")));
    col(wine::kWineryColumn, GetLangText(QStringLiteral("WineryName")));
    col(QStringLiteral("VIN_MILLESIME"), GetLangText(QStringLiteral("WineYear")));
    col(wine::kScoreColumn, GetLangText(QStringLiteral("Notation")));
    col(QStringLiteral("VIN_QTE"), GetLangText(QStringLiteral("Stock")));
    col(wine::kIndicatorColumn, GetLangText(QStringLiteral("StateToDrink")));
    col(QStringLiteral("VIN_BOIRE_DEBUT"), GetLangText(QStringLiteral("YearDrinkStart")));
    col(QStringLiteral("VIN_BOIRE_FIN"), GetLangText(QStringLiteral("YearDrinkEnd")));
    col(QStringLiteral("APP_NOM_APPELLATION"), GetLangText(QStringLiteral("Appellation")));
    col(QStringLiteral("REG_NOM"), GetLangText(QStringLiteral("Region")));
    col(QStringLiteral("PAY_NOM"), GetLangText(QStringLiteral("Country")));
    col(QStringLiteral("VIN_CUVEE"), GetLangText(QStringLiteral("Vintage")));
    col(QStringLiteral("VIN_REMARQUE"), GetLangText(QStringLiteral("Comment")));
    col(QStringLiteral("VIN_VALEUR_MOYENNE"), GetLangText(QStringLiteral("AverageValue")));
    col(QStringLiteral("VIN_VALEUR_MOYENNE_TOTALE"), GetLangText(QStringLiteral("TotalAverageValue")));
    col(QStringLiteral("VIN_VALEUR_ACTUELLE"), GetLangText(QStringLiteral("CurrentValue")));
    col(QStringLiteral("VIN_VALEUR_TOTALE"), GetLangText(QStringLiteral("TotalValue")));
    col(QStringLiteral("CLA_NOM"), GetLangText(QStringLiteral("Classification")));
    col(wine::kTypeColumn, GetLangText(QStringLiteral("AlcoholType")));
    col(QStringLiteral("FOR_NOM"), GetLangText(QStringLiteral("BottleSize")));
    col(QStringLiteral("PRO_NOM"), GetLangText(QStringLiteral("WineProducer")));
    col(QStringLiteral("VIN_ALERTER_SEUIL"), GetLangText(QStringLiteral("MinimumAlarm")));
    col(QStringLiteral("VIN_SEUIL_ALERTE"), GetLangText(QStringLiteral("MinimumAlarmValue")));
    col(QStringLiteral("VIN_NOTE_ENTIER"), GetLangText(QStringLiteral("NotationInteger")));
    col(QStringLiteral("VIN_NOTE_CHAINE"), GetLangText(QStringLiteral("NotationString")));
    col(QStringLiteral("VIN_TAUX_ALCOOL"), GetLangText(QStringLiteral("AlcoholPercent")));
    col(QStringLiteral("VIN_ENTREES"), GetLangText(QStringLiteral("QtyStockIn")));
    col(QStringLiteral("VIN_SORTIES"), GetLangText(QStringLiteral("QtyStockOut")));
    col(QStringLiteral("VIN_APOGEE_DEBUT"), GetLangText(QStringLiteral("YearApogeeStart")));
    col(QStringLiteral("VIN_APOGEE_FIN"), GetLangText(QStringLiteral("YearApogeeEnd")));
    col(QStringLiteral("VIN_TEMP_CONSERVATION"), GetLangText(QStringLiteral("ConservationTemperature")));
    col(QStringLiteral("VIN_TEMP_CONSOMMATION"), GetLangText(QStringLiteral("DrinkTemperature")));

    const auto level = [this](const QString& name, const QString& text) { DBGrid->setDetailLevelCaption(name, text); };
    const auto detail = [this](const QString& name, const char* column, const QString& text) {
        DBGrid->setDetailColumnCaption(name, QLatin1String(column), text);
    };
    level(wine::kEntriesLevel, GetLangText(QStringLiteral("StockIn")));
    detail(wine::kEntriesLevel, "ENT_DATE", GetLangText(QStringLiteral("OrderDate")));
    detail(wine::kEntriesLevel, "ENT_QTE", GetLangText(QStringLiteral("OrderQty")));
    detail(wine::kEntriesLevel, "ENT_PRIX_ACHAT", GetLangText(QStringLiteral("OrderPrice")));
    detail(wine::kEntriesLevel, "ADR_NOM_COMPLET", GetLangText(QStringLiteral("Supplier")));
    detail(wine::kEntriesLevel, "ENT_COMMENTAIRE", GetLangText(QStringLiteral("Comment")));
    level(wine::kExitsLevel, GetLangText(QStringLiteral("StockOut")));
    detail(wine::kExitsLevel, "SOR_DATE", GetLangText(QStringLiteral("DrinkDate")));
    detail(wine::kExitsLevel, "SOR_QTE", GetLangText(QStringLiteral("DrinkQty")));
    detail(wine::kExitsLevel, "SOR_COMMENTAIRE", GetLangText(QStringLiteral("DrinkComment")));
    level(wine::kTastingLevel, GetLangText(QStringLiteral("Appreciation")));
    detail(wine::kTastingLevel, "VAM_COMMENTAIRE", GetLangText(QStringLiteral("DrinkComment")));
    applyDrinkIndicatorItems();
    fitColumnsToCaptions();
}

// A column at least as wide as its caption, so that every language reads whole.
void TF_Main::fitColumnsToCaptions()
{
    const QFontMetrics metrics(DBGrid->font());
    for (const ui::GridColumn& column : DBGrid->columns()) {
        const int wanted = metrics.horizontalAdvance(column.caption) + 14;
        if (column.width < wanted)
            DBGrid->setColumnWidth(column.id(), wanted);
    }
}

// The grid's own texts (menus, filter row), translated with the window.
void TF_Main::applyGridTexts()
{
    ui::GridTexts t;
    t.filterRowHint = GetLangText(QStringLiteral("GridFilterRowHint"), QStringLiteral("F_Main"));
    t.groupPanelHint = GetLangText(QStringLiteral("GridGroupPanelHint"), QStringLiteral("F_Main"));
    t.sortAscending = GetLangText(QStringLiteral("GridSortAscending"), QStringLiteral("F_Main"));
    t.sortDescending = GetLangText(QStringLiteral("GridSortDescending"), QStringLiteral("F_Main"));
    t.clearSorting = GetLangText(QStringLiteral("GridClearSorting"), QStringLiteral("F_Main"));
    t.groupByColumn = GetLangText(QStringLiteral("GridGroupByColumn"), QStringLiteral("F_Main"));
    t.removeGrouping = GetLangText(QStringLiteral("GridRemoveGrouping"), QStringLiteral("F_Main"));
    t.hideColumn = GetLangText(QStringLiteral("GridHideColumn"), QStringLiteral("F_Main"));
    t.columns = GetLangText(QStringLiteral("GridColumns"), QStringLiteral("F_Main"));
    t.clearFilter = GetLangText(QStringLiteral("GridClearFilter"), QStringLiteral("F_Main"));
    t.expandAll = GetLangText(QStringLiteral("GridExpandAll"), QStringLiteral("F_Main"));
    t.collapseAll = GetLangText(QStringLiteral("GridCollapseAll"), QStringLiteral("F_Main"));
    // Without a language file the grid keeps its own texts.
    if (t.filterRowHint.isEmpty())
        return;
    DBGrid->setTexts(t);
}

} // namespace cave::shell
