/*
 * Lists every action of the wine sheet in one table and makes two passes over it. createVinActions
 * creates each action with its translated caption, hint, icon and shortcut, and applyActionStates
 * enables each one from a SheetState. Both passes look actions up by name, so an entry's name
 * links the table, the action list and the handlers TF_Vin::wireActions connects. Captions come
 * from section F_Vin when formSection is set, otherwise from the default section.
 */
#include "VinActions.h"

#include "ActionList.h"
#include "Language.h"
#include "PictureLoader.h"

#include <QAction>

namespace cave::winesheet {

namespace {

using A = Availability;

// Each entry gives name, caption key, formSection, picture file, shortcut and availability, and
// vinActions hands them out in this order. Entries may share a caption key and picture, as the
// variety and medal pairs do.
const VinActionSpec kActions[] = {
    {"A_Nouveau", "New", false, "new32x32.bmp", "F3", A::AtRest},
    {"A_Modifier", "Edit", false, "crayon32x32.bmp", nullptr, A::OnWine},
    {"A_Valider", "Post", false, "save32x32.bmp", "F2", A::Editing},
    {"A_Annuler", "Cancel", false, "cancel32x32.bmp", nullptr, A::Editing},
    {"A_Supprimer", "DeleteWine", true, "erase32x32.bmp", nullptr, A::AtRest},
    {"A_Dupliquer", "NewWineYear", false, "plus32x32.bmp", nullptr, A::AtRest},
    {"A_Consommer", "Drink", false, "tirebouc32x32.bmp", nullptr, A::Drinkable},
    {"A_Nouveau_Achat", "AddBottleSameWine", true, "barique32x32.bmp", nullptr, A::AtRest},
    {"A_Gerer_Stock", "StockManager", false, "chateau32x32.bmp", nullptr, A::AtRest},
    {"A_FirstRec", "FirstRecord", false, "first32x32.bmp", nullptr, A::AtRest},
    {"A_PreviousRec", "PreviousRecord", false, "prev32x32.bmp", nullptr, A::AtRest},
    {"A_NextRec", "NextRecord", false, "next32x32.bmp", nullptr, A::AtRest},
    {"A_LastRec", "LastRecord", false, "last32x32.bmp", nullptr, A::AtRest},
    {"A_WebFindWine", "FindInternetDatabase", true, "jumelles32x32.bmp", nullptr, A::Editing},
    {"A_SendWineForm", "Publish", true, "visa32x32.bmp", nullptr, A::AtRest},
    {"A_Print_WineInfo", "ReportWineForm1", false, "print32x32.bmp", nullptr, A::AtRest},
    {"A_Print_WineInfo2", "ReportWineForm2", false, "print32x32.bmp", nullptr, A::AtRest},
    {"A_Print_Wine_App", "ReportTastingForm", false, "note2032x32.bmp", nullptr, A::AtRest},
    {"A_Print_Bottle_Label_All", "ReportBottleLabelAll", false, "etiqgoulot32x32.bmp", nullptr, A::AtRest},
    {"A_Print_Bottle_Label_One", "ReportBottleLabelOne", false, "etiqgoulot32x32.bmp", nullptr, A::AtRest},
    {"A_List_Origins", "ListCountryRegionAppellation", false, nullptr, nullptr, A::AtRest},
    {"A_List_Types", "AlcoholType", false, nullptr, nullptr, A::AtRest},
    {"A_List_Contests", "Contest", false, nullptr, nullptr, A::AtRest},
    {"A_List_Classifications", "Classification", false, nullptr, nullptr, A::AtRest},
    {"A_List_Formats", "ListBottleSize", false, nullptr, nullptr, A::AtRest},
    {"A_List_Grapes", "TypeofVine", false, nullptr, nullptr, A::AtRest},
    {"A_List_Scores", "Notations", false, nullptr, nullptr, A::AtRest},
    {"A_Producteurs", "WineProducer", false, "chateau32x32.bmp", nullptr, A::AtRest},
    {"A_Fournisseurs", "Supplier", false, "AB32x32.bmp", nullptr, A::AtRest},
    {"A_VintageChart", "NotationWineYear", false, "cal32x32.bmp", nullptr, A::AtRest},
    {"A_VintageScores", "ReportWineYearNotation", false, "note2032x32.bmp", nullptr, A::AtRest},
    {"A_Add_Varieties", "Add", true, "add16x16.bmp", nullptr, A::Editing},
    {"A_Del_Varieties", "Remove", true, "croix16x16.bmp", nullptr, A::Editing},
    {"A_Add_Medal", "Add", true, "add16x16.bmp", nullptr, A::Editing},
    {"A_Del_Medal", "Remove", true, "croix16x16.bmp", nullptr, A::Editing},
    {"A_Select_Prod", "WineProducer", false, "select32x32.bmp", nullptr, A::Editing},
    {"A_Modifier_Achat", "EditPurchase", true, "crayon32x32.bmp", nullptr, A::AtRest},
    {"A_Supprimer_Achat", "DeletePurchase", true, "erase32x32.bmp", nullptr, A::AtRest},
    {"A_Modifier_Sortie", "EditExit", true, "crayon32x32.bmp", nullptr, A::AtRest},
    {"A_Supprimer_Sortie", "DeleteExit", true, "erase32x32.bmp", nullptr, A::AtRest},
    {"A_Annuler_Sortie", "CancelExit", true, "cancel32x32.bmp", nullptr, A::ExitsEditing},
    {"A_Help", "Help", false, "aide32x32.bmp", "F1", A::AtRest},
    {"A_Fermer", "Close", false, "close32x32.bmp", nullptr, A::AtRest},
};

QString captionOf(const VinActionSpec& spec)
{
    const QString key = QLatin1String(spec.captionKey);
    return spec.formSection ? GetLangText(key, QStringLiteral("F_Vin")) : GetLangText(key);
}

// The hint key is the caption key plus .Hint, as in DeleteWine.Hint, looked up in the same section
// as the caption.
QString hintOf(const VinActionSpec& spec)
{
    const QString key = QLatin1String(spec.captionKey) + QStringLiteral(".Hint");
    return spec.formSection ? GetLangText(key, QStringLiteral("F_Vin")) : GetLangText(key);
}

// While editing, Editing is on, and so is OriginPicker unless openMode is 2; AtRest, OnWine and
// Drinkable are off. At rest with quantity 0, AtRest is on but Drinkable is off. ExitsEditing
// depends only on exitsEditing.
bool enabledIn(Availability availability, const SheetState& s)
{
    switch (availability) {
    case A::AtRest:
        return !s.editing;
    case A::OnWine:
        return !s.editing && s.onWine;
    case A::Editing:
        return s.editing;
    case A::Drinkable:
        return !s.editing && s.quantity > 0;
    case A::OriginPicker:
        return s.editing && s.openMode != 2;
    case A::ExitsEditing:
        return s.exitsEditing;
    }
    // Reached only for a value outside the enumerators, which counts as disabled.
    return false;
}

} // namespace

// Returns the static table, valid for the life of the program, and writes its number of entries to
// count.
const VinActionSpec* vinActions(int& count)
{
    count = int(std::size(kActions));
    return kActions;
}

// Each action is added under its entry's name. An empty hint leaves the tooltip unset, and a null
// picture or shortcut leaves none. The picture name is appended directly to imagesFolder.
void createVinActions(ui::ActionList& actions, const QString& imagesFolder)
{
    for (const VinActionSpec& spec : kActions) {
        QAction* action = actions.add(QLatin1String(spec.name), captionOf(spec));
        const QString hint = hintOf(spec);
        if (!hint.isEmpty())
            action->setToolTip(hint);
        if (spec.picture)
            action->setIcon(ui::loadGlyph(imagesFolder + QLatin1String(spec.picture)));
        if (spec.shortcut)
            action->setShortcut(QKeySequence(QLatin1String(spec.shortcut)));
    }
}

// Names not found in the list are skipped.
void applyActionStates(ui::ActionList& actions, const SheetState& state)
{
    for (const VinActionSpec& spec : kActions) {
        QAction* action = actions.action(QLatin1String(spec.name));
        if (!action)
            continue;
        const bool on = enabledIn(spec.availability, state);
        // A hidden action reads as disabled: its visibility follows the
        // computed state, never isEnabled(), or it could not come back.
        if (qstrcmp(spec.name, "A_Dupliquer") == 0 || qstrcmp(spec.name, "A_WebFindWine") == 0)
            action->setVisible(on);
        action->setEnabled(on);
    }
}

} // namespace cave::winesheet
