/*
 * Searches the knowledge base from a modal dialog. search() requests a page for the typed text,
 * loadPage turns it into MD_Liste through work files, and showColumns lays out the listed columns.
 * choose() then fetches the chosen wine's varieties and producer into MD_Cepages and MD_Producteur
 * before closing with Accepted. Every request goes through fetch(), which marks the dialog busy. A
 * close during that time is held in m_pendingResult and carried out by the caller once the request
 * returns.
 */
#include "TF_web_GetWineList.h"

#include "Globals.h"
#include "HttpGet.h"
#include "KnowledgeBaseAddress.h"
#include "KnowledgeBaseNet.h"
#include "KnowledgeBaseText.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "MemDataModel.h"
#include "MessageBox.h"
#include "OffThread.h"
#include "PictureLoader.h"
#include "Settings.h"
#include "WebPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace cave::winesheet {

namespace {

// Columns shown in the list, with their caption keys.
const struct {
    const char* field;
    const char* captionKey;
} kShownColumns[] = {
    {"VIN_DOMAINE_CHATEAU", "HeaderWineryName"},
    {"VIN_CUVEE", "HeaderVintage"},
    {"VIN_MILLESIME", "HeaderWineYear"},
    {"PAY_NOM", "Country"},
    {"REG_NOM", "Region"},
    {"APP_NOM_APPELLATION", "Appellation"},
    {"PRO_NOM", "WineProducer"},
    {"TAL_TYPE", "AlcoholType"},
    {"VIN_BOIRE_DEBUT", "YearDrinkStart"},
    {"VIN_BOIRE_FIN", "YearDrinkEnd"},
    {"VIN_APOGEE_DEBUT", "YearApogeeStart"},
    {"VIN_APOGEE_FIN", "YearApogeeEnd"},
    {"VIN_VALEUR_ACTUELLE", "CurrentValue"},
    {"CLA_NOM", "Classification"},
    {"TAL_COULEUR", "Color"},
    {"FOR_NOM", "ListBottleSize"},
    {"VIN_NOTE_ENTIER", "NotationInteger"},
    {"VIN_NOTE_CHAINE", "NotationString"},
    {"VIN_NOTE_ETOILES", "NotationStars"},
    {"VIN_TAUX_ALCOOL", "AlcoholLevel"},
};

QString text(const char* key)
{
    return commonOrOwnText(QLatin1String(key), kSearchSection);
}

} // namespace

TF_web_GetWineList::TF_web_GetWineList(QWidget* parent)
    : QDialog(parent), m_settings(settings::GetKnowledgeBaseSettings())
{
    setObjectName(QStringLiteral("F_web_GetWineList"));
    buildLayout();
    translate();
    // OK stays disabled until a search has loaded at least one wine.
    m_ok->setEnabled(false);
    connect(m_search, &QLineEdit::returnPressed, this, &TF_web_GetWineList::search);
    connect(m_find, &QPushButton::clicked, this, &TF_web_GetWineList::search);
    connect(m_ok, &QPushButton::clicked, this, &TF_web_GetWineList::choose);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // A double click on a row chooses it like OK.
    connect(m_list, &QTableView::doubleClicked, this, &TF_web_GetWineList::choose);
    resize(900, 520);
}

TF_web_GetWineList::~TF_web_GetWineList() = default;

void TF_web_GetWineList::buildLayout()
{
    m_title = new QLabel(this);
    QFont bold = m_title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    m_title->setFont(bold);
    m_hint = new QLabel(this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("EdSearch"));
    m_find = new QPushButton(this);
    m_find->setObjectName(QStringLiteral("BtnFind"));
    // These buttons are not auto-default, so Enter does not press them as a default button; in the
    // search box Enter runs search through returnPressed.
    m_find->setAutoDefault(false);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_find);

    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("GridWines"));
    // The view shows MD_Liste directly through a model the view owns.
    m_list->setModel(new memdata::MemDataModel(&MD_Liste, m_list));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();

    m_noLongerDisplay = new QCheckBox(this);
    m_noLongerDisplay->setObjectName(QStringLiteral("CB_NoLongerDisplay"));
    m_cancelButton = new QPushButton(this);
    m_cancelButton->setObjectName(QStringLiteral("BtnCancel"));
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("BtnOK"));
    m_cancelButton->setAutoDefault(false);
    m_ok->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_noLongerDisplay);
    buttons->addStretch(1);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_hint);
    layout->addLayout(searchRow);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
}

void TF_web_GetWineList::translate()
{
    const QString title = GetLangText(QStringLiteral("TitleLookupInternetAssistant"), kSearchSection);
    setWindowTitle(title);
    m_title->setText(title);
    m_hint->setText(GetLangText(QStringLiteral("PartialTextFindWine"), kSearchSection));
    m_noLongerDisplay->setText(GetLangText(QStringLiteral("NoLongerDisplay"), kSearchSection));
    m_find->setText(text("Find"));
    m_cancelButton->setText(text("AlcoholNotFoundAddNew"));
    m_ok->setText(text("CreateNewAlcoholWithSelectedItem"));
    const QString images = globals().imagesFolder;
    for (auto [button, picture] : {std::pair{m_cancelButton, "cancel32x32.bmp"}, std::pair{m_ok, "save32x32.bmp"},
                                   std::pair{m_find, "search32x32.bmp"}})
        button->setIcon(ui::loadGlyph(images + QLatin1String(picture)));
}

void TF_web_GetWineList::showColumns()
{
    // Every field is hidden first, so only the listed ones show.
    for (int i = 0; i < MD_Liste.fieldCount(); ++i)
        m_list->setColumnHidden(i, true);
    int visual = 0;
    for (const auto& column : kShownColumns) {
        const int index = MD_Liste.fieldIndex(QLatin1String(column.field));
        if (index < 0)
            continue;
        MD_Liste.field(index).displayLabel = text(column.captionKey);
        m_list->setColumnHidden(index, false);
        // Example: when VIN_CUVEE is missing, VIN_MILLESIME takes visual position 1, right after
        // the winery name.
        m_list->horizontalHeader()->moveSection(m_list->horizontalHeader()->visualIndex(index), visual++);
    }
    m_list->resizeColumnsToContents();
}

void TF_web_GetWineList::updateOk()
{
    // OK needs an idle dialog and a loaded, non-empty list; Find needs only an idle dialog.
    m_ok->setEnabled(!m_busy && MD_Liste.isActive() && !MD_Liste.isEmpty());
    m_find->setEnabled(!m_busy);
}

std::optional<QByteArray> TF_web_GetWineList::fetch(const QString& url)
{
    m_busy = true;
    // The cancel flag is cleared for each request, so a Cancel applies only to the request running
    // at that moment.
    m_cancel = false;
    updateOk();
    const net::NetLimits limits = netLimitsOf(m_settings);
    Result<QByteArray> page = Result<QByteArray>::failure(QString());
    try {
        page = runOffThread([&] { return net::httpGet(url, limits, &m_cancel); });
    } catch (...) {
        // Reported as a failed request.
    }
    m_busy = false;
    updateOk();
    // No page is returned when done() was called during the request, even if it arrived, so the
    // caller closes the dialog instead.
    if (m_pendingResult >= 0 || !page)
        return std::nullopt;
    return page.value();
}

bool TF_web_GetWineList::loadPage(const QByteArray& page, const QString& file, memdata::MemData& table, bool quiet)
{
    const PageLoad load = loadWebPage(page, globals().dataFolder + file, table);
    // Quiet loads show no message and count only a loaded table as success.
    if (quiet)
        return load.outcome == PageLoad::Loaded;
    switch (load.outcome) {
    case PageLoad::Loaded:
    // An empty answer shows no message, yet the result is false.
    case PageLoad::Empty:
        break;
    case PageLoad::CannotDelete:
        ShowLangMessage(ui::mb::IconError, QStringLiteral("CanNotDeleteFile"), {load.detail}, kSearchSection);
        break;
    case PageLoad::CannotFind:
        ShowLangMessage(ui::mb::IconWarning, QStringLiteral("CanNotFindFile"), {load.detail}, kSearchSection);
        break;
    case PageLoad::LoadFailed:
        ui::plainMessageBox(load.detail, globals().applicationTitle,
                            ui::mb::IconError | ui::mb::SystemModal | ui::mb::TopMost, this);
        break;
    }
    return load.outcome == PageLoad::Loaded;
}

void TF_web_GetWineList::search()
{
    if (m_busy)
        return;
    const QString wanted = m_search->text().trimmed();
    // The trimmed text needs five characters: "  Pauil " counts five and is searched, while "abc"
    // shows the error.
    if (wanted.size() < 5) {
        ShowLangMessage(ui::mb::IconError, QStringLiteral("StringMustContainAtLeastFiveCharacters"), {},
                        kSearchSection);
        return;
    }
    // Text containing '%' is dropped without a request or a message.
    if (wanted.contains(u'%'))
        return;
    const std::optional<QByteArray> page =
        fetch(findUrl(m_settings.webAddress, wanted, QLocale().decimalPoint().at(0)));
    // A close asked for during the request is carried out now, with the held result.
    if (m_pendingResult >= 0)
        return QDialog::done(m_pendingResult);
    if (!page) {
        ShowLangMessage(ui::mb::IconError, QStringLiteral("ErrorConnectingTryLater"), {}, kSearchSection);
        return;
    }
    // The old list is closed before loading, so no rows of the previous search stay after a failed
    // load.
    MD_Liste.close();
    loadPage(*page, QStringLiteral("vin.html"), MD_Liste, false);
    showColumns();
    updateOk();
}

void TF_web_GetWineList::choose()
{
    if (m_busy || !MD_Liste.isActive() || MD_Liste.isEmpty())
        return;
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    if (rows.size() != 1)
        return;
    // Record numbers are 1-based while view rows start at 0.
    MD_Liste.setRecNo(rows.first().row() + 1);
    const QString wineId = MD_Liste.value(QStringLiteral("VIN_IDX")).toString().trimmed();
    const QChar separator = QLocale().decimalPoint().at(0);
    if (!wineId.isEmpty()) {
        // Varieties are fetched only when the wine has an id; a failed fetch or load does not stop
        // the choice.
        if (const auto page = fetch(varietiesUrl(m_settings.webAddress, wineId, separator)))
            loadPage(*page, QStringLiteral("cepage.html"), MD_Cepages, true);
    }
    const QString producerId = MD_Liste.value(QStringLiteral("VIN_CODE_PRODUCTEUR")).toString().trimmed();
    // The producer is skipped after a close request, or when its id is not a positive integer,
    // such as "0" or empty.
    if (m_pendingResult < 0 && producerId.toInt() > 0) {
        if (const auto page = fetch(producerUrl(m_settings.webAddress, producerId)))
            loadPage(*page, QStringLiteral("prod.html"), MD_Producteur, true);
    }
    if (m_pendingResult >= 0)
        return QDialog::done(m_pendingResult);
    // The chosen row is selected again just before closing, so MD_Liste is on it for the caller.
    MD_Liste.setRecNo(rows.first().row() + 1);
    QDialog::done(Accepted);
}

void TF_web_GetWineList::done(int result)
{
    // Cancel, Escape and the window's close all end here; while busy they become a held Rejected.
    if (m_busy) {
        // A request is running: stop it; the dialog closes when it has returned.
        m_pendingResult = Rejected;
        m_cancel = true;
        return;
    }
    // Ticking the box turns the assistant off in the settings; the setting is written on every
    // close that reaches this point.
    if (m_noLongerDisplay->isChecked())
        settings::SetShowInternetLookupAssistant(false);
    else
        settings::SetShowInternetLookupAssistant(settings::GetShowInternetLookupAssistant());
    QDialog::done(result);
}

} // namespace cave::winesheet
