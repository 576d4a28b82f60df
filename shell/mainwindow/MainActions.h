// The commands of the main window's ribbon, by the names the rest of the
// program uses. One catalogue (MainActions.cpp) gives each its picture,
// caption and hint keys and the handler it runs.
#pragma once

#include <QList>
#include <QString>

class QAction;
class QActionGroup;
class QObject;

namespace cave::shell {

class TF_Main;

struct MainActions {
    // Wines and records
    QAction* A_Nouveau = nullptr;
    QAction* A_OpenWine = nullptr;
    QAction* A_Consommer = nullptr;
    QAction* A_Stock = nullptr;
    QAction* A_StockOutBarCode = nullptr;
    QAction* A_DrinkWith = nullptr;
    QAction* A_FindWineDrinkWithFiend = nullptr;
    QAction* A_EatWithWine = nullptr;
    QAction* A_Maturite = nullptr;
    QAction* A_FirstRec = nullptr;
    QAction* A_PreviousRec = nullptr;
    QAction* A_NextRec = nullptr;
    QAction* A_LastRec = nullptr;
    QAction* A_MultiSelect = nullptr;
    // Filters and grouping
    QAction* A_ShowAll = nullptr;
    QAction* A_HideStockEmpty = nullptr;
    QAction* A_Filter_Alert = nullptr;
    QAction* A_Vins_Boire = nullptr;
    QAction* A_PreOrderList = nullptr;
    QAction* A_Group_Country = nullptr;
    QAction* A_Group_Region = nullptr;
    QAction* A_Group_Appellation = nullptr;
    QAction* A_Group_Annee = nullptr;
    QAction* A_Group_Type = nullptr;
    // Display
    QAction* A_Show_Label = nullptr;
    QAction* A_Show_Entries = nullptr;
    QAction* A_Show_DrinkWine = nullptr;
    QAction* A_ShowIndicBoire = nullptr;
    QAction* A_ShowNotation_Stars = nullptr;
    QAction* A_ShowNotation_Verre = nullptr;
    QAction* A_ShowNotation_Heart = nullptr;
    QAction* A_ShowNotation_Glass = nullptr;
    QAction* A_ShowNotation_BlueGrappe = nullptr;
    QAction* A_ShowNotation_None = nullptr;
    QAction* A_ShowNotation_Completed = nullptr;
    QAction* A_ShowWineColor = nullptr;
    QAction* A_ShowWineColoredCell = nullptr;
    QAction* A_ShowWineColoredBottle = nullptr;
    QAction* A_ShowWineColor_None = nullptr;
    // Grid layouts, exports, printing
    QAction* A_SaveGrid = nullptr;
    QAction* A_LoadGrid = nullptr;
    QAction* A_UseLastSavedGrid = nullptr;
    QAction* A_Export_Excel = nullptr;
    QAction* A_Export_HTML = nullptr;
    QAction* A_Export_XML = nullptr;
    QAction* A_PrintCurrentGrid = nullptr;
    // Reports and charts
    QAction* A_ShowSynthesis = nullptr;
    QAction* A_BarPie = nullptr;
    QAction* A_VintageCode = nullptr;
    QAction* A_VintageNotation = nullptr;
    QAction* A_Print_CellarBook = nullptr;
    QAction* A_Print_Wine_List = nullptr;
    QAction* A_Print_Wine_App = nullptr;
    QAction* A_Inventaire = nullptr;
    QAction* A_InventaireDetail = nullptr;
    QAction* A_PrintWinesToDrink = nullptr;
    QAction* A_PrintApogee = nullptr;
    QAction* A_EntryLog = nullptr;
    QAction* A_DrinkLog = nullptr;
    QAction* A_Print_EmptyDrink = nullptr;
    QAction* A_Print_Address = nullptr;
    QAction* A_PrintPreOrderList = nullptr;
    QAction* A_Print_Bottle_Label_All_Selected = nullptr;
    QAction* A_Print_Bottle_Label_One_Selected = nullptr;
    QAction* A_Print_Bottle_Label_MultiSelected = nullptr;
    QAction* A_Print_Bottle_Label_One_ForMultiSelected = nullptr;
    QAction* A_Print_Bottle_Label_All_ForAll = nullptr;
    QAction* A_Print_Bottle_Label_One_ForAll = nullptr;
    QAction* A_Print_Label_All_Selected = nullptr;
    QAction* A_Print_Label_One_Selected = nullptr;
    QAction* A_Print_Label_MultiSelected = nullptr;
    QAction* A_Print_Label_One_ForMultiSelected = nullptr;
    QAction* A_Print_Label_All_ForAll = nullptr;
    QAction* A_Print_Label_One_ForAll = nullptr;
    // Settings, lists and tools
    QAction* A_Options = nullptr;
    QAction* A_StyleNone = nullptr;
    QAction* A_Help = nullptr;
    QAction* A_Close = nullptr;
    QAction* A_Origins = nullptr;
    QAction* A_Typelist = nullptr;
    QAction* A_Awardlist = nullptr;
    QAction* A_Ranklistements = nullptr;
    QAction* A_LBottlesFormats = nullptr;
    QAction* A_Grapelist = nullptr;
    QAction* A_Scorelist = nullptr;
    QAction* A_Producteurs = nullptr;
    QAction* A_Fournisseurs = nullptr;
    QAction* A_Recalc_Stock = nullptr;
    QAction* A_Auto_StarsAll = nullptr;
    QAction* A_CheckDB = nullptr;
    QAction* A_DeleteSamples = nullptr;
    QAction* A_SetDatabasePath = nullptr;
    QAction* A_OpenCellar = nullptr;
    QAction* A_ShowBDDName = nullptr;
    QAction* A_CheckUpdate = nullptr;
    QAction* A_GoForum = nullptr;

    QActionGroup* notationGroup = nullptr;
    QActionGroup* colourGroup = nullptr;

    // Creates every action as a child of `owner`, named after its member.
    void create(QObject* owner);
    // Runs each action's handler on the window when it is triggered.
    void connectHandlers(TF_Main& window) const;
    // Captions and hints from the language file.
    void localise() const;
    QList<QAction*> all() const;
    // The 32 by 32 picture of the large button of an action ("" when none).
    static QString glyphOf(const QAction* action);
};

} // namespace cave::shell
