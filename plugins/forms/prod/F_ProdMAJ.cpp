/*
 * One producer's record window, editing the single row the data module holds in MD_F_Prod through
 * line edits, a comment box and three cascading combos for country, region and sub-region. The
 * order of calls is: the constructor builds the widgets, FormCreate loads the countries, and the
 * first showEvent loads the producer and its region lists and, in mode 1, appends a new row. New
 * and modify mark the row in md_action_record ("I" or "U") before SaveProducer writes it, and a
 * successful save or delete also updates MD_L_Prod in place. While editing, close and done are
 * refused, so the row cannot be left half edited.
 */
#include "F_ProdMAJ.h"

#include "ActionButton.h"
#include "CommandButtons.h"
#include "DM_Prod.h"
#include "DataError.h"
#include "DataErrorSink.h"
#include "LangMessageBox.h"
#include "MEM_FS_FicheModele.h"
#include "MessageBox.h"
#include "PictureLoader.h"
#include "ProducerLinks.h"
#include "ShellOpen.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace cave::prod {

namespace {
const QString kSection = QStringLiteral("F_Prod");
const QString kFormName = QStringLiteral("F_ProdMAJ");
// Field of the edited row holding its pending action: "I" for a row to insert, "U" for one to
// update.
const QString kMark = QStringLiteral("md_action_record");

QString text(const char* key)
{
    return GetLangText(QLatin1String(key), kSection);
}

void reportLoadFailure(const DataError& e)
{
    reportDataError({DataErrorReport::Severity::Error, QString(), QString::fromUtf8(e.what())});
}
} // namespace

TF_ProdMAJ::TF_ProdMAJ(TDM_Prod& data, int mode, int key, QWidget* parent)
    : QDialog(parent), m_data(data), m_mode(mode), m_key(key)
{
    setObjectName(kFormName);
    setMinimumSize(560, 520);
    buildWindow();
    ui::keepWindowPlacement(*this, kFormName);
}

// Each line is also recorded in m_lines under its field name; showRecord and storeRecord walk that
// list, so a line added here is both shown and stored under that field.
QLineEdit* TF_ProdMAJ::addLine(QFormLayout* form, const char* field, const QString& caption)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(field));
    form->addRow(caption, edit);
    m_lines << qMakePair(QLatin1String(field), edit);
    return edit;
}

void TF_ProdMAJ::buildWindow()
{
    auto* form = new QFormLayout;
    addLine(form, "PRO_NOM", text("FirstName"));
    addLine(form, "PRO_ADRESSE1", text("Address1"));
    addLine(form, "PRO_ADRESSE2", QString());
    auto* city = new QHBoxLayout;
    auto* cp = new QLineEdit(this);
    cp->setObjectName(QStringLiteral("PRO_CP"));
    cp->setMaximumWidth(90);
    auto* town = new QLineEdit(this);
    town->setObjectName(QStringLiteral("PRO_VILLE"));
    // Postal code and city share one form row, so they are recorded in m_lines by hand rather than
    // through addLine.
    m_lines << qMakePair(QStringLiteral("PRO_CP"), cp) << qMakePair(QStringLiteral("PRO_VILLE"), town);
    city->addWidget(cp);
    city->addWidget(town, 1);
    form->addRow(text("PostalCodeCity"), city);
    m_country = new QComboBox(this);
    m_country->setObjectName(QStringLiteral("PRO_CODE_PAYS"));
    m_region = new QComboBox(this);
    m_region->setObjectName(QStringLiteral("PRO_CODE_REGION"));
    m_subRegion = new QComboBox(this);
    m_subRegion->setObjectName(QStringLiteral("PRO_CODE_SOUS_REGION"));
    form->addRow(text("Country"), m_country);
    form->addRow(text("Region"), m_region);
    form->addRow(text("SubRegion"), m_subRegion);
    addLine(form, "PRO_TEL", text("Phone"));
    addLine(form, "PRO_FAX", text("Fax"));
    // The mail and web rows each get a button that opens the address stored in the row, not the
    // one being typed.
    for (const auto& [field, caption, open] : {std::tuple{"PRO_MAIL", text("Mail"), &TF_ProdMAJ::openMail},
                                               std::tuple{"PRO_WWW", text("Internet"), &TF_ProdMAJ::openWeb}}) {
        auto* row = new QHBoxLayout;
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(field));
        m_lines << qMakePair(QLatin1String(field), edit);
        auto* go = new QToolButton(this);
        go->setObjectName(QLatin1String(field) + QStringLiteral("_Open"));
        go->setText(QStringLiteral("→"));
        connect(go, &QToolButton::clicked, this, open);
        row->addWidget(edit, 1);
        row->addWidget(go);
        form->addRow(caption, row);
    }
    m_info = new QPlainTextEdit(this);
    m_info->setObjectName(QStringLiteral("PRO_INFO"));
    form->addRow(text("Comment"), m_info);
    m_keyEdit = new QLineEdit(this);
    m_keyEdit->setObjectName(QStringLiteral("PRO_IDX"));
    m_keyEdit->setReadOnly(true);
    m_keyEdit->setMaximumWidth(90);
    form->addRow(QStringLiteral("#"), m_keyEdit);

    m_commands = forms::addRecordCommandBar(
        this,
        {[this] { A_NouveauExecute(); }, [this] { A_ModifierExecute(); }, [this] { A_SupprimerExecute(); },
         [this] { A_AnnulerExecute(); }, [this] { A_ValiderExecute(); }, [this] { close(); }},
        kSection, {&A_Nouveau, &A_Modifier, &A_Supprimer, &A_Annuler, &A_Valider, &A_Fermer});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addWidget(m_commands);
    // activated fires only on a user's choice, so the index changes that fillCombo makes do not
    // reload the lists below.
    connect(m_country, &QComboBox::activated, this, [this] { countryChosen(); });
    connect(m_region, &QComboBox::activated, this, [this] { regionChosen(); });
}

void TF_ProdMAJ::FormCreate()
{
    setWindowTitle(text("UpdateFormTitle"));
    try {
        // Only the countries load here; the regions depend on the producer, which is loaded at the
        // first show.
        m_data.LoadCountries();
    } catch (const DataError& e) {
        reportLoadFailure(e);
    }
}

void TF_ProdMAJ::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded)
        return; // shown again after a minimise
    m_loaded = true;
    loadRecord();
    // Mode 1 loads key -1, which yields no producer, and then appends a new row to that active,
    // empty table.
    if (m_mode == 1)
        A_NouveauExecute();
}

void TF_ProdMAJ::loadRecord()
{
    try {
        m_data.LoadProducer(m_key);
    } catch (const DataError& e) {
        reportLoadFailure(e);
    }
    LoadProducerLists();
    showRecord();
    setEditing(false);
}

void TF_ProdMAJ::LoadProducerLists()
{
    const memdata::MemData& row = m_data.MD_F_Prod;
    // With no row, for instance a new producer, both lists load with null keys and come out empty.
    const bool has = row.isActive() && !row.isEmpty();
    try {
        m_data.LoadRegions(has ? row.value(QStringLiteral("PRO_CODE_PAYS")) : QVariant());
        m_data.LoadSubRegions(has ? row.value(QStringLiteral("PRO_CODE_REGION")) : QVariant());
    } catch (const DataError& e) {
        reportLoadFailure(e);
    }
}

void TF_ProdMAJ::fillCombo(QComboBox* combo, const char* table, const char* key, const char* name,
                           const QVariant& current)
{
    // "pays" and "regions" pick their lists, and any other table name falls through to the
    // sub-regions.
    memdata::MemData* list = QByteArrayView(table) == "pays"      ? &m_data.MD_F_L_Pays
                             : QByteArrayView(table) == "regions" ? &m_data.MD_F_L_Regions
                                                                  : &m_data.MD_F_L_SousRegions;
    combo->clear();
    // The blank first item carries null data, so a null code shows as blank and storing the blank
    // item writes null.
    combo->addItem(QString(), QVariant());
    if (list->isActive()) {
        const int k = list->fieldIndex(QLatin1String(key));
        const int n = list->fieldIndex(QLatin1String(name));
        for (int r = 0; r < list->recordCount(); ++r)
            combo->addItem(list->rowValue(r, n).toString(), list->rowValue(r, k));
    }
    // A null current value, or one missing from the list, ends on the blank item: current 17
    // absent from the combo gives findData -1, and qMax turns that into 0.
    const int at = current.isNull() ? 0 : combo->findData(current);
    combo->setCurrentIndex(qMax(at, 0));
}

void TF_ProdMAJ::showRecord()
{
    const memdata::MemData& row = m_data.MD_F_Prod;
    const bool has = row.isActive() && !row.isEmpty();
    const auto value = [&](const QString& field) { return has ? row.value(field) : QVariant(); };
    for (const auto& [field, edit] : m_lines)
        edit->setText(value(field).toString());
    m_info->setPlainText(value(QStringLiteral("PRO_INFO")).toString());
    m_keyEdit->setText(value(QStringLiteral("PRO_IDX")).toString());
    fillCombo(m_country, "pays", "PAY_IDX", "PAY_NOM", value(QStringLiteral("PRO_CODE_PAYS")));
    fillCombo(m_region, "regions", "REG_IDX", "REG_NOM", value(QStringLiteral("PRO_CODE_REGION")));
    fillCombo(m_subRegion, "sousregions", "SRE_IDX", "SRE_NOM", value(QStringLiteral("PRO_CODE_SOUS_REGION")));
}

// A new country reloads its regions and empties the sub-regions, and both combos fall back to
// blank, so no region of the previous country can stay selected.
void TF_ProdMAJ::countryChosen()
{
    try {
        m_data.LoadRegions(m_country->currentData());
        m_data.LoadSubRegions(QVariant());
    } catch (const DataError& e) {
        reportLoadFailure(e);
    }
    fillCombo(m_region, "regions", "REG_IDX", "REG_NOM", QVariant());
    fillCombo(m_subRegion, "sousregions", "SRE_IDX", "SRE_NOM", QVariant());
}

void TF_ProdMAJ::regionChosen()
{
    try {
        m_data.LoadSubRegions(m_region->currentData());
    } catch (const DataError& e) {
        reportLoadFailure(e);
    }
    fillCombo(m_subRegion, "sousregions", "SRE_IDX", "SRE_NOM", QVariant());
}

void TF_ProdMAJ::storeRecord()
{
    memdata::MemData& row = m_data.MD_F_Prod;
    // Empty texts are stored as null rather than empty strings; the combos store their item data,
    // which is null for the blank item.
    const auto textOrNull = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    for (const auto& [field, edit] : m_lines)
        row.setValue(field, textOrNull(edit->text()));
    row.setValue(QStringLiteral("PRO_INFO"), textOrNull(m_info->toPlainText()));
    row.setValue(QStringLiteral("PRO_CODE_PAYS"), m_country->currentData());
    row.setValue(QStringLiteral("PRO_CODE_REGION"), m_region->currentData());
    row.setValue(QStringLiteral("PRO_CODE_SOUS_REGION"), m_subRegion->currentData());
}

void TF_ProdMAJ::setEditing(bool on)
{
    m_editing = on;
    const bool active = m_data.MD_F_Prod.isActive();
    // With MD_F_Prod inactive the record commands stay hidden in both states; Close shows whenever
    // the window is not editing.
    for (QAction* a : {A_Annuler, A_Valider}) {
        a->setVisible(active && on);
        a->setEnabled(active && on);
    }
    for (QAction* a : {A_Nouveau, A_Modifier, A_Supprimer}) {
        a->setVisible(active && !on);
        a->setEnabled(active && !on);
    }
    A_Fermer->setVisible(!on);
    A_Fermer->setEnabled(!on);
    for (const auto& line : std::as_const(m_lines))
        line.second->setReadOnly(!on);
    m_info->setReadOnly(!on);
    for (QComboBox* c : {m_country, m_region, m_subRegion})
        c->setEnabled(on);
}

void TF_ProdMAJ::A_NouveauExecute()
{
    memdata::MemData& row = m_data.MD_F_Prod;
    // When the table is inactive or append fails, the window stays as it was and does not switch
    // to editing.
    if (!row.isActive() || !row.append())
        return;
    row.setValue(kMark, QStringLiteral("I"));
    showRecord();
    setEditing(true);
}

void TF_ProdMAJ::A_ModifierExecute()
{
    memdata::MemData& row = m_data.MD_F_Prod;
    if (!row.isActive() || row.isEmpty() || !row.edit())
        return;
    // A row appended and not yet saved keeps "I" when modified again, so it is still inserted
    // rather than updated.
    if (row.asString(kMark) != QLatin1String("I"))
        row.setValue(kMark, QStringLiteral("U"));
    setEditing(true);
}

void TF_ProdMAJ::A_AnnulerExecute()
{
    memdata::MemData& row = m_data.MD_F_Prod;
    if (row.state() == memdata::DataSetState::Insert)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    row.cancel();
    setEditing(false);
    showRecord();
}

void TF_ProdMAJ::A_ValiderExecute()
{
    memdata::MemData& row = m_data.MD_F_Prod;
    if (!m_editing)
        return;
    // The mark is read before storing and posting, so it can be put back if the save fails and can
    // tell updateList whether the row was new.
    const QString mark = row.asString(kMark);
    storeRecord();
    // If post fails the window stays in editing with the typed values.
    if (!row.post())
        return;
    if (!m_data.SaveProducer()) {
        // Reported by the data module: the row stays in edit with its mark.
        if (row.edit())
            row.setValue(kMark, mark);
        return;
    }
    setEditing(false);
    showRecord();
    updateList(mark == QLatin1String("I"));
}

// The list follows the saved producer without being reloaded.
void TF_ProdMAJ::updateList(bool inserted)
{
    memdata::MemData& list = m_data.MD_L_Prod;
    const memdata::MemData& row = m_data.MD_F_Prod;
    if (!list.isActive())
        return;
    const QVariant key = row.value(QStringLiteral("PRO_IDX"));
    // An inserted row is always appended; an updated one is found by PRO_IDX and appended only if
    // the list does not hold it.
    const bool found = !inserted && list.locate({QStringLiteral("PRO_IDX")}, {key});
    if (!(found ? list.edit() : list.append()))
        return;
    for (const memdata::MemField& f : list.fields()) {
        // Copies every field the list shares with the row except recid, in any letter case.
        if (f.name.toLower() != QLatin1String("recid") && row.hasField(f.name))
            list.setValue(f.name, row.value(f.name));
    }
    const struct {
        const char* field;
        QComboBox* combo;
    } names[] = {{"PAY_NOM", m_country}, {"REG_NOM", m_region}, {"SRE_NOM", m_subRegion}};
    // The list shows the place names rather than codes, so they come from the combos' texts; a
    // blank combo writes no name.
    for (const auto& n : names) {
        if (!n.combo->currentText().isEmpty() && list.hasField(QLatin1String(n.field)))
            list.setValue(QLatin1String(n.field), n.combo->currentText());
    }
    list.post();
}

void TF_ProdMAJ::A_SupprimerExecute()
{
    memdata::MemData& row = m_data.MD_F_Prod;
    // Delete needs a saved row with a key; a new row not yet saved has none.
    if (!row.isActive() || row.isEmpty() || row.isNull(QStringLiteral("PRO_IDX")))
        return;
    const int key = int(row.asInteger(QStringLiteral("PRO_IDX")));
    if (AskLangQuestion(QStringLiteral("ConfirmDeleteProd"), {}, kSection) != ui::IDYES)
        return;
    const Result<int> wines = m_data.winesOfProducer(key);
    if (!wines) {
        reportDataError({DataErrorReport::Severity::Error, QString(), wines.error()});
        return;
    }
    // The second question is asked only when wines refer to the producer, and declining it cancels
    // the delete.
    if (wines.value() > 0 &&
        AskLangQuestion(QStringLiteral("ConfirmDeleteProdIsAlreadyUseInWineForm"), {}, kSection) != ui::IDYES)
        return;
    if (const Status deleted = m_data.DeleteProducer(key); !deleted) {
        reportDataError({DataErrorReport::Severity::Error, QString(), deleted.error()});
        return;
    }
    // After the database delete succeeds, the row leaves MD_F_Prod and, when found, MD_L_Prod, and
    // accept closes the window; delete is offered only outside editing, so done lets it through.
    row.deleteRecord();
    memdata::MemData& list = m_data.MD_L_Prod;
    if (list.isActive() && list.locate({QStringLiteral("PRO_IDX")}, {key}))
        list.deleteRecord();
    accept();
}

void TF_ProdMAJ::openWeb()
{
    const QString stored = m_data.MD_F_Prod.isActive() && !m_data.MD_F_Prod.isEmpty()
                               ? m_data.MD_F_Prod.asString(QStringLiteral("PRO_WWW"))
                               : QString();
    // A blank address does nothing; an address webAddress rejects, or one the shell fails to open,
    // shows WebAddressRefused with the stored text.
    if (stored.trimmed().isEmpty())
        return;
    const std::optional<QUrl> url = webAddress(stored);
    if (!url || !win::openWebAddress(url->toString(QUrl::FullyEncoded)))
        ShowLangMessage(ui::mb::IconWarning, QStringLiteral("WebAddressRefused"), {stored}, kSection);
}

void TF_ProdMAJ::openMail()
{
    const QString stored = m_data.MD_F_Prod.isActive() && !m_data.MD_F_Prod.isEmpty()
                               ? m_data.MD_F_Prod.asString(QStringLiteral("PRO_MAIL"))
                               : QString();
    // An address mailAddress rejects is dropped without a message.
    if (const std::optional<QUrl> url = mailAddress(stored))
        win::openMailAddress(*url);
}

void TF_ProdMAJ::closeEvent(QCloseEvent* event)
{
    // Both closeEvent and done refuse while editing, so neither the title bar nor Escape can drop
    // a pending edit; cancel or validate has to end it first.
    if (m_editing) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TF_ProdMAJ::done(int result)
{
    if (m_editing)
        return;
    QDialog::done(result);
}

} // namespace cave::prod
