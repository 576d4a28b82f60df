// The sheet's record actions: new, edit, save, cancel, delete, duplicate,
// the stock recalculation, purchases and exits deleted, varieties and
// medals, the origin cascade, the stars and the navigation messages.
#include "TF_Vin.h"

#include "CaveMessages.h"
#include "ComplementTab.h"
#include "DM_Objet.h"
#include "DM_Winesheet.h"
#include "DisplayTexts.h"
#include "GeneralTab.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "MessageBox.h"
#include "NumberFit.h"
#include "NumberRefusalBox.h"
#include "ScoresTab.h"
#include "Settings.h"
#include "StarRating.h"
#include "TextBindings.h"
#include "VinEditors.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>
#include <QTableView>

namespace cave::winesheet {

namespace {

// Empty text for a null value, so a purchase or exit without a date shows a blank in the delete
// question instead of a converted null date.
const QString kMark = QStringLiteral("md_action_record");

// A date and a price of the purchase and exit tables as their grids show them.
QString shortDate(const QVariant& value)
{
    return value.isNull() ? QString() : dateText(value.toDate());
}

QString priceText(double price)
{
    // Formats the price in the default locale, with the number of decimals that decimalsToShow
    // picks for this price from the bounds 2 and 4.
    return QLocale().toString(price, 'f', decimalsToShow(price, 2, 4));
}

} // namespace

bool TF_Vin::startEditing()
{
    // False when the wine dataset is not open or refuses to enter edit. Callers use it to put a
    // stored wine into edit before writing one field.
    return m_data.MD_F_Vin.isActive() && m_data.MD_F_Vin.edit();
}

void TF_Vin::A_Nouveau()
{
    // The General tab is shown first. The mode and the key -1 are set before LoadWineData, so the
    // load runs for a wine that does not exist yet.
    m_tabs->setCurrentIndex(0);
    m_state.openMode = 1;
    m_state.wineKey = -1;
    // Forgotten import writes are no longer taken back, so cancelling this new wine cannot undo
    // what an earlier import wrote.
    m_data.forgetImportWrites();
    LoadWineData();
    // The empty wine row comes first. Then the purchases are loaded for key -1, which gives none,
    // and the first purchase is appended; A_Valider saves that purchase after the wine.
    m_data.MD_F_Vin.append();
    RefreshEntryPanel();
    m_data.LoadPurchases(-1);
    m_data.AppendFirstPurchase();
    MemData& wine = m_data.MD_F_Vin;
    wine.setValue(QStringLiteral("VIN_CODE_FORMAT_BOUTEILLE"), 11);
    // These codes start at 0, not null, the same value clearCodes writes for a cleared code.
    for (const char* code : {"VIN_CODE_CLASSEMENT", "VIN_CODE_PRODUCTEUR", "VIN_CODE_PAYS", "VIN_CODE_REGION",
                             "VIN_CODE_APPELLATION", "VIN_CODE_TYPE_ALCOOL", "VIN_CODE_MEDAILLE"})
        wine.setValue(QLatin1String(code), 0);
    // No bottles until the first purchase is saved; a wine written earlier
    // (by a knowledge-base import) agrees with the stock procedure.
    for (const char* figure : {"VIN_QTE", "VIN_ENTREES", "VIN_SORTIES"})
        wine.setValue(QLatin1String(figure), 0);
    // The lookup runs only when the setting is on and the hook was set; an empty hook is skipped.
    if (settings::GetShowInternetLookupAssistant() && knowledgeBase.searchNewWine)
        knowledgeBase.searchNewWine();
}

void TF_Vin::A_Modifier()
{
    // Only a stored wine is edited: a new one starts with New and its purchase.
    if (m_data.wineKey() > 0)
        startEditing();
}

bool TF_Vin::A_Valider()
{
    // Focus leaves the edited field before anything else, so that field's text is part of the
    // refused-field check and of the post.
    parkFocus();
    if (QLineEdit* refused = refusedNumberField()) {
        // The user was told why; the wine stays being edited, on that field.
        for (int i = 0; i < m_tabs->count(); ++i) {
            if (m_tabs->widget(i)->isAncestorOf(refused))
                m_tabs->setCurrentIndex(i);
        }
        refused->setFocus();
        return false;
    }
    MemData& wine = m_data.MD_F_Vin;
    // Only modes 0 and 1 post the wine here. In mode 2 (consume) the wine row is left as it is. A
    // failed post returns false and keeps the edits.
    if (m_state.openMode == 0 || m_state.openMode == 1) {
        if (isEditing(wine) && !wine.post())
            return false;
    }
    // For a new wine, its first purchase is saved after the wine row is posted. The stock is then
    // recalculated, which also marks the call as saved.
    if (m_state.openMode == 1) {
        if (!m_data.savePendingPurchase())
            return false;
        recalculateStock();
    }
    // Read after the post, so a new wine's stored key replaces -1.
    m_state.wineKey = wine.value(QStringLiteral("VIN_IDX")).toInt();
    // The sheet goes back to edit mode only when neither the wine, its purchases nor its exits are
    // still being edited. Otherwise it keeps its mode and its pending rows.
    if (!isEditing(wine) && !isEditing(m_data.MD_F_Entrees) && !isEditing(m_data.MD_F_Sorties)) {
        m_state.openMode = 0;
        m_data.forgetImportWrites(); // the new wine is the user's now
        RefreshEntryPanel();
        m_general->wineryBinding->invalidateList();
        onWineState();
    }
    // Sends the wine only when the setting is on, the data reports a change for the web and a hook
    // is set.
    if (settings::GetAutoSendWineFormToWeb() && m_data.webChanged() && knowledgeBase.sendWine)
        knowledgeBase.sendWine();
    return true;
}

void TF_Vin::A_Annuler()
{
    MemData& wine = m_data.MD_F_Vin;
    // A new wine that dropPendingEdits removes completely closes the sheet. Otherwise the wine is
    // reloaded from what is stored.
    if (m_state.openMode == 1) {
        // A new wine never saved leaves nothing behind, an import's writes
        // included: the sheet closes.
        if (dropPendingEdits()) {
            close();
            return;
        }
        LoadWineData();
    } else {
        wine.cancel();
        // Children edited with the wine go back to what is stored.
        reloadShowingTab();
    }
    RefreshEntryPanel();
    onWineState();
}

void TF_Vin::A_Supprimer()
{
    // Any answer but Yes leaves the wine untouched.
    if (AskLangQuestion(QStringLiteral("ConfirmDeleteAlcohol"), {}, QStringLiteral("F_Vin")) != ui::IDYES)
        return;
    // The database delete comes first. If it fails, the row stays in the sheet and the sheet stays
    // open.
    if (!m_data.DeleteWine())
        return;
    MemData& wine = m_data.MD_F_Vin;
    // The tag is 1 only around this delete, as around the stock write in showStock, and goes back
    // to 0 right after.
    wine.setTag(1);
    wine.deleteRecord();
    wine.setTag(0);
    close();
}

void TF_Vin::A_Dupliquer()
{
    m_tabs->setCurrentIndex(0);
    m_data.forgetImportWrites();
    // A duplicate counts only when DuplicateWine succeeds and leaves the wine row in Insert. The
    // sheet then treats the copy as a new wine and puts the focus on the vintage.
    if (m_data.DuplicateWine() && m_data.MD_F_Vin.state() == memdata::DataSetState::Insert) {
        m_state.openMode = 1;
        RefreshEntryPanel();
        requestFocus(FocusTarget::Vintage);
        onWineState();
        return;
    }
    ShowLangMessage(ui::mb::IconError, QStringLiteral("DuplicationError"));
}

void TF_Vin::recalculateStock()
{
    const int key = m_data.wineKey();
    // A wine without a stored key (-1 while new) gets no calculation and no figures shown. The
    // call is still marked saved.
    const std::optional<StockFigures> figures = key > 0 ? m_data.CalculateStock(key) : std::nullopt;
    if (figures)
        showStock(*figures);
    m_state.saved = true;
    onWineState();
}

void TF_Vin::showStock(const StockFigures& figures)
{
    // Only shown: the stored procedure has written the figures and the values.
    const int key = m_data.wineKey();
    MemData& wine = m_data.MD_F_Vin;
    // The wine source stays off while the figures are written and comes back on afterwards, the
    // tag being 1 around the same write.
    m_wineSource.setEnabled(false);
    const double average = m_data.AverageValue(key);
    const Result<QVariant> current =
        m_data.dm().scalarValue(QStringLiteral("SELECT VIN_VALEUR_ACTUELLE FROM VINS WHERE VIN_IDX = ?"), {key});
    wine.setTag(1);
    if (wine.edit()) {
        wine.setValue(QStringLiteral("VIN_QTE"), figures.quantity);
        wine.setValue(QStringLiteral("VIN_ENTREES"), figures.entered);
        wine.setValue(QStringLiteral("VIN_SORTIES"), figures.takenOut);
        // An average of -1 or less is stored as null. For example, AverageValue returning -1
        // clears VIN_VALEUR_MOYENNE, and 12.5 stores 12.5.
        wine.setValue(QStringLiteral("VIN_VALEUR_MOYENNE"), average > -1 ? QVariant(average) : QVariant());
        if (current && current.value().toDouble() != 0) // the scalar reads NULL as 0
            wine.setValue(QStringLiteral("VIN_VALEUR_ACTUELLE"), current.value());
        // A failed post is not reported here; the tag and the source are restored either way.
        wine.post();
    }
    wine.setTag(0);
    m_wineSource.setEnabled(true);
}

bool TF_Vin::stockChanged(const StockChange& change)
{
    if (change.ok()) {
        showStock(change.figures);
        return true;
    }
    // A refused change gets a warning icon and any other failure an error icon, each with the
    // change's own message key and values.
    ShowLangMessage(change.refused() ? ui::mb::IconWarning : ui::mb::IconError, change.messageKey(),
                    change.messageValues());
    return false;
}

void TF_Vin::A_Supprimer_Achat()
{
    MemData& purchases = m_data.MD_F_Entrees;
    // With no purchases loaded, or none present, there is nothing to name or delete.
    if (!purchases.isActive() || purchases.isEmpty())
        return;
    // The highlighted purchase, named in the question.
    const int key = purchases.value(QStringLiteral("ENT_IDX")).toInt();
    const QVariant price = purchases.value(QStringLiteral("ENT_PRIX_ACHAT"));
    // The question shows the date, the quantity and the price, or the NoPrice text when the price
    // is null.
    const QStringList row{
        shortDate(purchases.value(QStringLiteral("ENT_DATE"))), purchases.asString(QStringLiteral("ENT_QTE")),
        price.isNull() ? GetLangText(QStringLiteral("NoPrice"), QStringLiteral("F_Vin")) : priceText(price.toDouble())};
    if (AskLangQuestion(QStringLiteral("ConfirmDeleteEntry"), row, QStringLiteral("F_Vin")) != ui::IDYES)
        return;
    parkFocus();
    // Purchases are reloaded only when the delete was written. The state is refreshed in both
    // cases.
    if (stockChanged(m_data.DeletePurchase(key)))
        m_data.LoadPurchases(m_state.wineKey);
    onWineState();
}

void TF_Vin::A_Supprimer_Sortie()
{
    MemData& exits = m_data.MD_F_Sorties;
    if (!exits.isActive() || exits.isEmpty())
        return;
    const int key = exits.value(QStringLiteral("SOR_IDX")).toInt();
    const QStringList row{shortDate(exits.value(QStringLiteral("SOR_DATE"))),
                          exits.asString(QStringLiteral("SOR_QTE"))};
    if (AskLangQuestion(QStringLiteral("ConfirmDeleteOutput"), row, QStringLiteral("F_Vin")) != ui::IDYES)
        return;
    parkFocus();
    // When the delete was refused or failed, only the state is refreshed and the exits grid is
    // left as it was.
    if (!stockChanged(m_data.DeleteExit(key))) {
        onWineState();
        return;
    }
    m_data.LoadExits(m_state.wineKey); // its friends went with it
    onWineState();
    // Shown only after a successful delete.
    ShowLangMessage(ui::mb::IconInformation, QStringLiteral("RememberToSetPosition"), {}, QStringLiteral("F_Vin"));
}

void TF_Vin::addVariety()
{
    MemData& v = m_data.MD_F_Cepages;
    // The varieties are loaded on first use, for the wine shown.
    if (!v.isActive())
        m_data.LoadVarieties(m_state.wineKey);
    const int index = m_complement->grape->currentIndex();
    if (index < 0)
        return;
    // Accepts 1 to 100. A refused entry gives nullopt and adds nothing; an empty field gives a
    // null value, stored as 0.0.
    const std::optional<QVariant> percent = typedNumber(m_complement->percent, columns::percent().bounded(1, 100));
    if (!percent)
        return;
    v.append();
    v.setValue(QStringLiteral("CEP_NOM"), m_complement->grape->currentText());
    v.setValue(QStringLiteral("VCE_CODE_CEPAGE"), m_complement->grape->currentData());
    // Only a stored wine's key is written. The rows of a wine not yet saved carry no wine code
    // here.
    if (m_data.wineKey() > 0)
        v.setValue(QStringLiteral("VCE_CODE_VIN"), m_data.wineKey());
    v.setValue(QStringLiteral("VCE_POURCENTAGE"), percent->isNull() ? QVariant(0.0) : *percent);
    // A failed post cancels the appended row, so no half-filled variety stays in the grid.
    if (!v.post())
        v.cancel();
}

void TF_Vin::removeVariety()
{
    MemData& v = m_data.MD_F_Cepages;
    // Needs loaded rows and a row selected in the grid. Otherwise the user is told and nothing is
    // deleted.
    if (!v.isActive() || v.isEmpty() || !m_complement->varieties->currentIndex().isValid()) {
        ShowLangMessage(ui::mb::IconInformation, QStringLiteral("NoSelectedVarietyToDelete"), {},
                        QStringLiteral("F_Vin"));
        return;
    }
    v.deleteRecord();
}

void TF_Vin::addMedal()
{
    MemData& m = m_data.MD_F_Vins_Medailles;
    if (!m.isActive())
        m_data.LoadMedals(m_state.wineKey);
    if (m_complement->medal->currentIndex() < 0)
        return;
    // The year follows the same rule as the percent: refused gives nothing added, empty is stored
    // as 0.
    const std::optional<QVariant> year = typedNumber(m_complement->medalYear, columns::year());
    if (!year)
        return;
    m.append();
    m.setValue(QStringLiteral("LME_NOM"), m_complement->medal->currentText());
    m.setValue(QStringLiteral("VME_CODE_MEDAILLE"), m_complement->medal->currentData());
    if (m_data.wineKey() > 0)
        m.setValue(QStringLiteral("VME_CODE_VIN"), m_data.wineKey());
    m.setValue(QStringLiteral("VME_ANNEE_MEDAILLE"), year->isNull() ? QVariant(0) : QVariant(year->toInt()));
    // The contest is written only when the chosen entry carries a key.
    if (!m_complement->contest->currentData().isNull()) {
        m.setValue(QStringLiteral("VME_CODE_LIEU_MEDAILLE"), m_complement->contest->currentData());
        m.setValue(QStringLiteral("CON_LIBELLE"), m_complement->contest->currentText());
    }
    if (!m.post())
        m.cancel();
}

void TF_Vin::removeMedal()
{
    MemData& m = m_data.MD_F_Vins_Medailles;
    if (!m.isActive() || m.isEmpty() || !m_complement->medals->currentIndex().isValid()) {
        ShowLangMessage(ui::mb::IconInformation, QStringLiteral("NoSelectedMedalToDelete"), {},
                        QStringLiteral("F_Vin"));
        return;
    }
    m.deleteRecord();
}

void TF_Vin::chooseCountry(const QVariant& key)
{
    // Ignored unless the wine is being edited.
    if (!m_data.wineEditing())
        return;
    MemData& wine = m_data.MD_F_Vin;
    const int country = key.toInt();
    wine.setValue(QStringLiteral("VIN_CODE_PAYS"), country);
    // A new country clears the region and the appellation. The region list is reloaded for the
    // country, or with -1 when no country is chosen, and the appellation list is reloaded with -1.
    wine.setValue(QStringLiteral("VIN_CODE_REGION"), QVariant());
    wine.setValue(QStringLiteral("VIN_CODE_APPELLATION"), QVariant());
    m_data.LoadRegions(country > 0 ? country : -1);
    m_data.LoadRegionAppellations(-1);
}

void TF_Vin::chooseRegion(const QVariant& key)
{
    if (!m_data.wineEditing())
        return;
    const int region = key.toInt();
    m_data.LoadRegionAppellations(region > 0 ? region : -1);
    // Only a cleared region (key 0 or less) clears the appellation. Choosing a region keeps the
    // current one.
    if (region <= 0)
        m_data.MD_F_Vin.setValue(QStringLiteral("VIN_CODE_APPELLATION"), QVariant());
}

void TF_Vin::clearCodes(const QStringList& fields)
{
    if (!m_data.wineEditing())
        return;
    for (const QString& field : fields)
        m_data.MD_F_Vin.setValue(field, field == QLatin1String("PRO_NOM") ? QVariant() : QVariant(0));
}

void TF_Vin::setStars(const QVariant& stars)
{
    // When editing cannot start, the star widget goes back to the stored value, or to none for a
    // wine without a stored key, so it never shows an unsaved rating.
    if (!m_data.wineEditing() && !startEditing()) {
        m_general->stars->showStars(m_data.wineKey() > 0 ? m_data.MD_F_Vin.value(QStringLiteral("VIN_NOTE_ETOILES"))
                                                         : QVariant());
        return;
    }
    m_data.MD_F_Vin.setValue(QStringLiteral("VIN_NOTE_ETOILES"), stars);
    m_data.MD_F_Vin.setValue(QStringLiteral("VIN_MAJ_ETOILES"), QStringLiteral("O"));
}

void TF_Vin::navigate(int message)
{
    // Without an owner window the message is dropped.
    if (m_state.owner)
        win::sendCaveMessage(m_state.owner, win::CaveMessage(message));
}

} // namespace cave::winesheet
