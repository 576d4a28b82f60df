#include "MainActions.h"

#include <QAction>
#include <QActionGroup>

namespace cave::shell {

namespace {

enum Flag : unsigned { Plain = 0, Check = 1, Notation = 2, Colour = 4 };

struct ActionSpec {
    QAction* MainActions::*member;
    const char* name;
    unsigned flags;
    const char* glyph;  // large-button picture, or null
};

const ActionSpec kActions[] = {
    {&MainActions::A_Nouveau, "A_Nouveau", Plain, "new32x32.bmp"},
    {&MainActions::A_OpenWine, "A_OpenWine", Plain, "open32x32.bmp"},
    {&MainActions::A_Consommer, "A_Consommer", Plain, "tirebouc32x32.bmp"},
    {&MainActions::A_Stock, "A_Stock", Plain, "barique32x32.bmp"},
    {&MainActions::A_StockOutBarCode, "A_StockOutBarCode", Plain, "barre32x32.bmp"},
    {&MainActions::A_DrinkWith, "A_DrinkWith", Check, "couverts32x32.bmp"},
    {&MainActions::A_FindWineDrinkWithFiend, "A_FindWineDrinkWithFiend", Check, "humans32x32.bmp"},
    {&MainActions::A_EatWithWine, "A_EatWithWine", Plain, "couverts32x32.bmp"},
    {&MainActions::A_Maturite, "A_Maturite", Plain, "charts32x32.bmp"},
    {&MainActions::A_FirstRec, "A_FirstRec", Plain, "first32x32.bmp"},
    {&MainActions::A_PreviousRec, "A_PreviousRec", Plain, "prev32x32.bmp"},
    {&MainActions::A_NextRec, "A_NextRec", Plain, "next32x32.bmp"},
    {&MainActions::A_LastRec, "A_LastRec", Plain, "last32x32.bmp"},
    {&MainActions::A_MultiSelect, "A_MultiSelect", Check, nullptr},
    {&MainActions::A_ShowAll, "A_ShowAll", Check, "jumelles32x32.bmp"},
    {&MainActions::A_HideStockEmpty, "A_HideStockEmpty", Check, nullptr},
    {&MainActions::A_Filter_Alert, "A_Filter_Alert", Check, nullptr},
    {&MainActions::A_Vins_Boire, "A_Vins_Boire", Check, nullptr},
    {&MainActions::A_PreOrderList, "A_PreOrderList", Check, nullptr},
    {&MainActions::A_Group_Country, "A_Group_Country", Check, nullptr},
    {&MainActions::A_Group_Region, "A_Group_Region", Check, nullptr},
    {&MainActions::A_Group_Appellation, "A_Group_Appellation", Check, nullptr},
    {&MainActions::A_Group_Annee, "A_Group_Annee", Check, nullptr},
    {&MainActions::A_Group_Type, "A_Group_Type", Check, nullptr},
    {&MainActions::A_Show_Label, "A_Show_Label", Check, nullptr},
    {&MainActions::A_Show_Entries, "A_Show_Entries", Check, nullptr},
    {&MainActions::A_Show_DrinkWine, "A_Show_DrinkWine", Check, nullptr},
    {&MainActions::A_ShowIndicBoire, "A_ShowIndicBoire", Check, nullptr},
    {&MainActions::A_ShowNotation_Stars, "A_ShowNotation_Stars", Check | Notation, nullptr},
    {&MainActions::A_ShowNotation_Verre, "A_ShowNotation_Verre", Check | Notation, nullptr},
    {&MainActions::A_ShowNotation_Heart, "A_ShowNotation_Heart", Check | Notation, nullptr},
    {&MainActions::A_ShowNotation_Glass, "A_ShowNotation_Glass", Check | Notation, nullptr},
    {&MainActions::A_ShowNotation_BlueGrappe, "A_ShowNotation_BlueGrappe", Check | Notation, nullptr},
    {&MainActions::A_ShowNotation_None, "A_ShowNotation_None", Check | Notation, nullptr},
    {&MainActions::A_ShowNotation_Completed, "A_ShowNotation_Completed", Check, nullptr},
    {&MainActions::A_ShowWineColor, "A_ShowWineColor", Check | Colour, nullptr},
    {&MainActions::A_ShowWineColoredCell, "A_ShowWineColoredCell", Check | Colour, nullptr},
    {&MainActions::A_ShowWineColoredBottle, "A_ShowWineColoredBottle", Check | Colour, nullptr},
    {&MainActions::A_ShowWineColor_None, "A_ShowWineColor_None", Check | Colour, nullptr},
    {&MainActions::A_SaveGrid, "A_SaveGrid", Plain, nullptr},
    {&MainActions::A_LoadGrid, "A_LoadGrid", Plain, nullptr},
    {&MainActions::A_UseLastSavedGrid, "A_UseLastSavedGrid", Check, nullptr},
    {&MainActions::A_Export_Excel, "A_Export_Excel", Plain, nullptr},
    {&MainActions::A_Export_HTML, "A_Export_HTML", Plain, nullptr},
    {&MainActions::A_Export_XML, "A_Export_XML", Plain, nullptr},
    {&MainActions::A_PrintCurrentGrid, "A_PrintCurrentGrid", Plain, "print32x32.bmp"},
    {&MainActions::A_ShowSynthesis, "A_ShowSynthesis", Plain, "charts32x32.bmp"},
    {&MainActions::A_BarPie, "A_BarPie", Plain, "charts32x32.bmp"},
    {&MainActions::A_VintageCode, "A_VintageCode", Plain, "note2032x32.bmp"},
    {&MainActions::A_VintageNotation, "A_VintageNotation", Plain, "note2032x32.bmp"},
    {&MainActions::A_Print_CellarBook, "A_Print_CellarBook", Plain, "print32x32.bmp"},
    {&MainActions::A_Print_Wine_List, "A_Print_Wine_List", Plain, "print32x32.bmp"},
    {&MainActions::A_Print_Wine_App, "A_Print_Wine_App", Plain, "print32x32.bmp"},
    {&MainActions::A_Inventaire, "A_Inventaire", Plain, nullptr},
    {&MainActions::A_InventaireDetail, "A_InventaireDetail", Plain, nullptr},
    {&MainActions::A_PrintWinesToDrink, "A_PrintWinesToDrink", Plain, nullptr},
    {&MainActions::A_PrintApogee, "A_PrintApogee", Plain, nullptr},
    {&MainActions::A_EntryLog, "A_EntryLog", Plain, nullptr},
    {&MainActions::A_DrinkLog, "A_DrinkLog", Plain, nullptr},
    {&MainActions::A_Print_EmptyDrink, "A_Print_EmptyDrink", Plain, "print32x32.bmp"},
    {&MainActions::A_Print_Address, "A_Print_Address", Plain, "print32x32.bmp"},
    {&MainActions::A_PrintPreOrderList, "A_PrintPreOrderList", Plain, "print32x32.bmp"},
    {&MainActions::A_Print_Bottle_Label_All_Selected, "A_Print_Bottle_Label_All_Selected", Plain, nullptr},
    {&MainActions::A_Print_Bottle_Label_One_Selected, "A_Print_Bottle_Label_One_Selected", Plain, nullptr},
    {&MainActions::A_Print_Bottle_Label_MultiSelected, "A_Print_Bottle_Label_MultiSelected", Plain, nullptr},
    {&MainActions::A_Print_Bottle_Label_One_ForMultiSelected, "A_Print_Bottle_Label_One_ForMultiSelected", Plain, nullptr},
    {&MainActions::A_Print_Bottle_Label_All_ForAll, "A_Print_Bottle_Label_All_ForAll", Plain, nullptr},
    {&MainActions::A_Print_Bottle_Label_One_ForAll, "A_Print_Bottle_Label_One_ForAll", Plain, nullptr},
    {&MainActions::A_Print_Label_All_Selected, "A_Print_Label_All_Selected", Plain, nullptr},
    {&MainActions::A_Print_Label_One_Selected, "A_Print_Label_One_Selected", Plain, nullptr},
    {&MainActions::A_Print_Label_MultiSelected, "A_Print_Label_MultiSelected", Plain, nullptr},
    {&MainActions::A_Print_Label_One_ForMultiSelected, "A_Print_Label_One_ForMultiSelected", Plain, nullptr},
    {&MainActions::A_Print_Label_All_ForAll, "A_Print_Label_All_ForAll", Plain, nullptr},
    {&MainActions::A_Print_Label_One_ForAll, "A_Print_Label_One_ForAll", Plain, nullptr},
    {&MainActions::A_Options, "A_Options", Plain, "params32x32.bmp"},
    {&MainActions::A_StyleNone, "A_StyleNone", Check, nullptr},
    {&MainActions::A_Help, "A_Help", Plain, "aide32x32.bmp"},
    {&MainActions::A_Close, "A_Close", Plain, "close32x32.bmp"},
    {&MainActions::A_Origins, "A_Origins", Plain, nullptr},
    {&MainActions::A_Typelist, "A_Typelist", Plain, nullptr},
    {&MainActions::A_Awardlist, "A_Awardlist", Plain, nullptr},
    {&MainActions::A_Ranklistements, "A_Ranklistements", Plain, nullptr},
    {&MainActions::A_LBottlesFormats, "A_LBottlesFormats", Plain, nullptr},
    {&MainActions::A_Grapelist, "A_Grapelist", Plain, nullptr},
    {&MainActions::A_Scorelist, "A_Scorelist", Plain, nullptr},
    {&MainActions::A_Producteurs, "A_Producteurs", Plain, "chateau32x32.bmp"},
    {&MainActions::A_Fournisseurs, "A_Fournisseurs", Plain, "visa32x32.bmp"},
    {&MainActions::A_Recalc_Stock, "A_Recalc_Stock", Plain, nullptr},
    {&MainActions::A_Auto_StarsAll, "A_Auto_StarsAll", Plain, nullptr},
    {&MainActions::A_CheckDB, "A_CheckDB", Plain, nullptr},
    {&MainActions::A_DeleteSamples, "A_DeleteSamples", Plain, nullptr},
    {&MainActions::A_SetDatabasePath, "A_SetDatabasePath", Plain, nullptr},
    {&MainActions::A_OpenCellar, "A_OpenCellar", Plain, nullptr},
    {&MainActions::A_ShowBDDName, "A_ShowBDDName", Plain, nullptr},
    {&MainActions::A_CheckUpdate, "A_CheckUpdate", Plain, nullptr},
    {&MainActions::A_GoForum, "A_GoForum", Plain, nullptr},
};

const char* const kGlyphProperty = "caveGlyph";

} // namespace

void MainActions::create(QObject* owner)
{
    notationGroup = new QActionGroup(owner);
    colourGroup = new QActionGroup(owner);
    for (const ActionSpec& spec : kActions) {
        auto* action = new QAction(owner);
        action->setObjectName(QLatin1String(spec.name));
        action->setCheckable(spec.flags & Check);
        if (spec.glyph)
            action->setProperty(kGlyphProperty, QLatin1String(spec.glyph));
        if (spec.flags & Notation)
            notationGroup->addAction(action);
        if (spec.flags & Colour)
            colourGroup->addAction(action);
        this->*spec.member = action;
    }
}

QList<QAction*> MainActions::all() const
{
    QList<QAction*> out;
    for (const ActionSpec& spec : kActions)
        out << this->*spec.member;
    return out;
}

QString MainActions::glyphOf(const QAction* action)
{
    return action ? action->property(kGlyphProperty).toString() : QString();
}

} // namespace cave::shell
