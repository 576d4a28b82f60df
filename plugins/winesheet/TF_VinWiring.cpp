// Connects the sheet's actions, buttons and editors to what they do.
#include "TF_Vin.h"

#include "CaveMessages.h"
#include "ChoiceBindings.h"
#include "ComplementTab.h"
#include "DM_Winesheet.h"
#include "GeneralTab.h"
#include "StarRating.h"
#include "TableTabs.h"
#include "TextBindings.h"

#include <QAction>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace cave::winesheet {

// Connects each named action of the sheet's action list to its handler and adds it to this widget,
// so its shortcut works while the sheet is shown. The names are the ones createVinActions gives
// the actions.
void TF_Vin::wireActions()
{
    // The helper looks the action up twice: once to connect triggered with this as context, so the
    // connection ends with the sheet, and once to add it.
    const auto on = [this](const char* name, auto slot) {
        connect(m_actions.action(QLatin1String(name)), &QAction::triggered, this, slot);
        addAction(m_actions.action(QLatin1String(name)));
    };
    on("A_Nouveau", [this] { A_Nouveau(); });
    on("A_Modifier", [this] { A_Modifier(); });
    on("A_Valider", [this] { A_Valider(); });
    on("A_Annuler", [this] { A_Annuler(); });
    on("A_Supprimer", [this] { A_Supprimer(); });
    on("A_Dupliquer", [this] { A_Dupliquer(); });
    on("A_Consommer", [this] { A_Consommer(); });
    on("A_Nouveau_Achat", [this] { A_Nouveau_Achat(); });
    // Editing a purchase reuses the new-purchase handler, passing the ENT_IDX key of the current
    // ENTREES row. A double-click on the purchases grid takes the same path.
    on("A_Modifier_Achat", [this] { A_Nouveau_Achat(currentKeyOf("ENTREES", "ENT_IDX")); });
    on("A_Supprimer_Achat", [this] { A_Supprimer_Achat(); });
    // Editing an exit reuses the consume handler in the same way, with the current SOR_IDX of
    // SORTIES.
    on("A_Modifier_Sortie", [this] { A_Consommer(currentKeyOf("SORTIES", "SOR_IDX")); });
    on("A_Supprimer_Sortie", [this] { A_Supprimer_Sortie(); });
    // Cancelling exit edits first discards the pending changes of MD_F_Sorties, then calls
    // onWineState, so the state it reads no longer includes them. The action is enabled only in
    // the ExitsEditing state.
    on("A_Annuler_Sortie", [this] {
        m_data.MD_F_Sorties.cancel();
        onWineState();
    });
    on("A_Gerer_Stock", [this] { A_Gerer_Stock(); });
    // The four navigation actions hand navigate a CaveMessage code converted to int.
    on("A_FirstRec", [this] { navigate(int(win::CaveMessage::FirstRec)); });
    on("A_PreviousRec", [this] { navigate(int(win::CaveMessage::PreviousRec)); });
    on("A_NextRec", [this] { navigate(int(win::CaveMessage::NextRec)); });
    on("A_LastRec", [this] { navigate(int(win::CaveMessage::LastRec)); });
    // The knowledgeBase hooks for online search and publishing may be empty. Each is called only
    // when set, so otherwise the action does nothing.
    on("A_WebFindWine", [this] {
        if (knowledgeBase.searchNewWine)
            knowledgeBase.searchNewWine();
    });
    on("A_SendWineForm", [this] {
        if (knowledgeBase.publishWine)
            knowledgeBase.publishWine();
    });
    // Each report is named by its module file. The second argument is true for the wine forms and
    // labels and false for the tasting sheet. The label report also takes ALL or ONE, matching its
    // two actions.
    on("A_Print_WineInfo", [this] { printReport(QStringLiteral("rep_winesheet.dll"), true); });
    on("A_Print_WineInfo2", [this] { printReport(QStringLiteral("rep_winesheet2.dll"), true); });
    on("A_Print_Wine_App", [this] { printReport(QStringLiteral("rep_tasting.dll"), false); });
    on("A_Print_Bottle_Label_All",
       [this] { printReport(QStringLiteral("rep_necktags.dll"), true, QStringLiteral("ALL")); });
    on("A_Print_Bottle_Label_One",
       [this] { printReport(QStringLiteral("rep_necktags.dll"), true, QStringLiteral("ONE")); });
    // Each list editor, including the vintage chart and vintage scores, is opened by its module
    // file name.
    on("A_List_Origins", [this] { openList(QStringLiteral("origins.dll")); });
    on("A_List_Types", [this] { openList(QStringLiteral("typelist.dll")); });
    on("A_List_Contests", [this] { openList(QStringLiteral("awardlist.dll")); });
    on("A_List_Classifications", [this] { openList(QStringLiteral("ranklist.dll")); });
    on("A_List_Formats", [this] { openList(QStringLiteral("sizelist.dll")); });
    on("A_List_Grapes", [this] { openList(QStringLiteral("grapelist.dll")); });
    on("A_List_Scores", [this] { openList(QStringLiteral("scorelist.dll")); });
    on("A_VintageChart", [this] { openList(QStringLiteral("hg.dll")); });
    on("A_VintageScores", [this] { openList(QStringLiteral("notes.dll")); });
    on("A_Producteurs", [this] { A_Producteurs(); });
    on("A_Fournisseurs", [this] { A_Fournisseurs(); });
    // These four actions are also the default actions of the complement tab's buttons set in
    // wireEditors, so buttons and shortcuts share one handler and one enabled state.
    on("A_Add_Varieties", [this] { addVariety(); });
    on("A_Del_Varieties", [this] { removeVariety(); });
    on("A_Add_Medal", [this] { addMedal(); });
    on("A_Del_Medal", [this] { removeMedal(); });
    on("A_Select_Prod", [this] { A_Select_Prod(); });
    on("A_Help", [this] { A_Help(); });
    on("A_Fermer", [this] { close(); });
}

// Uses m_general, m_complement, m_purchases, m_exits and the actions in m_actions, so all of them
// must exist before this runs.
void TF_Vin::wireEditors()
{
    GeneralTab& g = *m_general;
    connect(g.country, &ui::dataaware::LookupBinding::chosen, this, &TF_Vin::chooseCountry);
    connect(g.region, &ui::dataaware::LookupBinding::chosen, this, &TF_Vin::chooseRegion);
    // Clearing a field also clears the codes that depend on it. Clearing the country empties
    // region and appellation too, and clearing the region empties the appellation. The producer
    // clear also empties PRO_NOM, the shown name.
    const struct {
        const char* button;
        QStringList fields;
    } clears[] = {
        {"ClearCountry",
         {QStringLiteral("VIN_CODE_PAYS"), QStringLiteral("VIN_CODE_REGION"), QStringLiteral("VIN_CODE_APPELLATION")}},
        {"ClearRegion", {QStringLiteral("VIN_CODE_REGION"), QStringLiteral("VIN_CODE_APPELLATION")}},
        {"ClearAppellation", {QStringLiteral("VIN_CODE_APPELLATION")}},
        {"ClearClassification", {QStringLiteral("VIN_CODE_CLASSEMENT")}},
        {"ClearBottleSize", {QStringLiteral("VIN_CODE_FORMAT_BOUTEILLE")}},
        {"ClearAlcoholType", {QStringLiteral("VIN_CODE_TYPE_ALCOOL")}},
        {"ClearProducer", {QStringLiteral("VIN_CODE_PRODUCTEUR"), QStringLiteral("PRO_NOM")}},
    };
    for (const auto& clear : clears) {
        // Each button is found by object name among the general tab's children.
        QToolButton* button = g.findChild<QToolButton*>(QLatin1String(clear.button));
        // The list is copied into the lambda because clears lives on this function's stack, while
        // the lambda runs later on each click.
        const QStringList fields = clear.fields;
        connect(button, &QToolButton::clicked, this, [this, fields] { clearCodes(fields); });
    }
    connect(g.originPicker, &QToolButton::clicked, this, &TF_Vin::pickOrigin);
    connect(g.selectProducer, &QToolButton::clicked, this, &TF_Vin::A_Select_Prod);
    connect(g.selectSupplier, &QToolButton::clicked, this, &TF_Vin::selectSupplier);
    // Clearing the supplier does nothing while the purchase table is browsing or inactive.
    // Otherwise it empties both the supplier code and ADR_NOM_COMPLET, the name the purchases grid
    // shows under Supplier.
    connect(g.clearSupplier, &QToolButton::clicked, this, [this] {
        MemData& purchase = m_data.MD_F_Entrees;
        if (purchase.state() == memdata::DataSetState::Browse || !purchase.isActive())
            return;
        purchase.setValue(QStringLiteral("ENT_CODE_FOURNISSEUR"), QVariant());
        purchase.setValue(QStringLiteral("ADR_NOM_COMPLET"), QVariant());
    });
    // A chosen supplier's displayed text is copied into ADR_NOM_COMPLET unless the purchase is in
    // Browse, so the grid's Supplier column matches the choice. g is captured by reference and
    // names *m_general.
    connect(g.supplier, &ui::dataaware::LookupBinding::chosen, this, [this, &g] {
        MemData& purchase = m_data.MD_F_Entrees;
        if (purchase.state() != memdata::DataSetState::Browse)
            purchase.setValue(QStringLiteral("ADR_NOM_COMPLET"), g.supplier->displayText());
    });
    connect(g.labelButton, &QToolButton::clicked, this, &TF_Vin::chooseLabelPicture);
    connect(g.stars, &StarRating::starsChosen, this, &TF_Vin::setStars);

    ComplementTab& c = *m_complement;
    // With a default action, each button takes the action's text, icon and enabled state and
    // triggers it. These actions are enabled only while editing.
    c.addVariety->setDefaultAction(m_actions.action(QStringLiteral("A_Add_Varieties")));
    c.removeVariety->setDefaultAction(m_actions.action(QStringLiteral("A_Del_Varieties")));
    c.addMedal->setDefaultAction(m_actions.action(QStringLiteral("A_Add_Medal")));
    c.removeMedal->setDefaultAction(m_actions.action(QStringLiteral("A_Del_Medal")));
    connect(c.selectDocument, &QPushButton::clicked, this, &TF_Vin::chooseDocument);
    connect(c.viewDocument, &QPushButton::clicked, this, &TF_Vin::viewDocument);
    // Every custom caption button opens the same caption editor.
    for (QPushButton* label : c.customCaptions)
        connect(label, &QPushButton::clicked, this, &TF_Vin::editCustomCaptions);

    const auto action = [this](const char* name) { return m_actions.action(QLatin1String(name)); };
    // The second argument is the action the Delete key triggers while that grid has focus.
    m_purchases->setCommands({action("A_Nouveau_Achat"), action("A_Modifier_Achat"), action("A_Supprimer_Achat")},
                             action("A_Supprimer_Achat"));
    m_exits->setCommands(
        {action("A_Consommer"), action("A_Modifier_Sortie"), action("A_Supprimer_Sortie"), action("A_Annuler_Sortie")},
        action("A_Supprimer_Sortie"));
    // The press of a double-click first makes the row current, and childTable's handler moves the
    // table cursor there. The edit then opens on the clicked row.
    connect(m_purchases->table, &QTableView::doubleClicked, this,
            [this] { A_Nouveau_Achat(currentKeyOf("ENTREES", "ENT_IDX")); });
    connect(m_exits->table, &QTableView::doubleClicked, this,
            [this] { A_Consommer(currentKeyOf("SORTIES", "SOR_IDX")); });
}

} // namespace cave::winesheet
