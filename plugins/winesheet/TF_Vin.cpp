/*
 * Runs the wine sheet dialog: a ribbon of named actions above tabs for general data, purchases,
 * exits, extra data, scores and pairings, all reading the sheet's data module. Record sources over
 * the wine and purchase tables report state changes, which `onWineState` turns into enabled
 * actions and visible editor buttons. The first show defers `firstActivation`, which picks the
 * start-up path from `openMode`; only the tab on screen is reloaded, and a tab change is refused
 * while a new wine or a consumption is open. Focus moves are posted as custom events, and closing
 * asks before dropping unsaved wine or purchase edits.
 */
#include "TF_Vin.h"

#include "CaveMessages.h"
#include "ComplementTab.h"
#include "DM_Objet.h"
#include "DM_Winesheet.h"
#include "GeneralTab.h"
#include "Globals.h"
#include "KnowledgeBaseActions.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "MessageBox.h"
#include "NumberBinding.h"
#include "PictureBinding.h"
#include "Ribbon.h"
#include "RibbonGroup.h"
#include "RibbonTab.h"
#include "ScoresTab.h"
#include "Settings.h"
#include "StarRating.h"
#include "TableTabs.h"
#include "TextBindings.h"
#include "TransactionGuard.h"
#include "VinActions.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace cave::winesheet {

namespace {

// Serves both as the object name and as the key under which the window placement is kept.
const QString kFormName = QStringLiteral("TF_Vin");

// Posted event carrying the focus target in `wParam`, handled in `event`.
class FocusRequest : public QEvent {
  public:
    explicit FocusRequest(qintptr target) : QEvent(TF_Vin::focusRequestType()), wParam(target) {}
    qintptr wParam;
};

} // namespace

QEvent::Type TF_Vin::focusRequestType()
{
    // Registered once on first use, so every request and the check in `event` share one type.
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

TF_Vin::TF_Vin(TDM_Winesheet& data, WineRecordState& state, QWidget* parent)
    : QDialog(parent), m_data(data), m_state(state), m_wineSource(&data.MD_F_Vin), m_purchaseSource(&data.MD_F_Entrees)
{
    setObjectName(kFormName);
    setWindowTitle(GetLangText(QStringLiteral("FormTitle"), QStringLiteral("F_Vin")));
    m_wineSource.setMarkField(QStringLiteral("md_action_record"));
    m_purchaseSource.setMarkField(QStringLiteral("md_action_record"));
    // The setting is read once per dialog and copied into the data module.
    m_automaticStars = settings::GetAutomaticStars();
    m_data.automaticStars = m_automaticStars;
    createVinActions(m_actions, globals().imagesFolder);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // A 1 by 1 editor placed above the window edge: `parkFocus` moves the focus here to take it
    // off every real editor.
    m_parking = new QLineEdit(this);
    m_parking->setObjectName(QStringLiteral("LostFocus"));
    m_parking->setFixedSize(1, 1);
    m_parking->setFocusPolicy(Qt::NoFocus); // out of sight: never a stop of Tab
    m_parking->move(0, -30);
    buildRibbon();
    column->addWidget(m_ribbon);
    // Called before `buildTabs`, which fills the grape, medal and contest combos from the list
    // tables.
    m_data.LoadReferenceLists();
    buildTabs();
    column->addWidget(m_tabs, 1);
    wireActions();
    installKnowledgeBase(*this);
    wireEditors();
    // Enter in a field never presses a button of a tab (no default button).
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);

    // Needs the extra-data tab, hence after `buildTabs`.
    loadCustomCaptions();
    connect(&m_wineSource, &ui::dataaware::RecordSource::stateChanged, this, &TF_Vin::onWineState);
    connect(&m_wineSource, &ui::dataaware::RecordSource::recordChanged, this, [this] {
        // An inactive or empty wine table shows no score, which `showStars` turns into five dark
        // stars.
        m_general->stars->showStars(m_wineSource.table()->isActive() && !m_wineSource.table()->isEmpty()
                                        ? m_wineSource.table()->value(QStringLiteral("VIN_NOTE_ETOILES"))
                                        : QVariant());
        showLabelPicture();
    });
    // A default size, which the kept placement may then replace.
    resize(1000, 700);
    ui::keepWindowPlacement(*this, kFormName);
}

TF_Vin::~TF_Vin() = default;

void TF_Vin::buildRibbon()
{
    m_ribbon = new ui::Ribbon(this);
    m_ribbon->setObjectName(QStringLiteral("Ribbon"));
    // Both helpers fetch each action by its name from the action set built in the constructor.
    const auto large = [this](ui::RibbonGroup* group, std::initializer_list<const char*> names) {
        for (const char* name : names)
            group->addLargeButton(m_actions.action(QLatin1String(name)));
    };
    const auto small = [this](ui::RibbonGroup* group, std::initializer_list<const char*> names) {
        for (const char* name : names)
            group->addSmallButton(m_actions.action(QLatin1String(name)));
    };
    ui::RibbonTab* wine =
        m_ribbon->addTab(QStringLiteral("RibbonTabWine"), GetLangText(QStringLiteral("BarManagerWine")));
    ui::RibbonGroup* record =
        wine->addGroup(QStringLiteral("GroupRecord"), GetLangText(QStringLiteral("BarManagerWine")));
    // "Search online" stands with the editing commands: shown while editing,
    // in a group of the main commands, which the ribbon folds last.
    large(record, {"A_Nouveau", "A_Modifier", "A_Valider", "A_Annuler", "A_WebFindWine", "A_Supprimer", "A_Dupliquer"});
    ui::RibbonGroup* stock =
        wine->addGroup(QStringLiteral("GroupStock"), GetLangText(QStringLiteral("StockInformation")));
    large(stock, {"A_Consommer", "A_Nouveau_Achat", "A_Gerer_Stock"});
    ui::RibbonGroup* moves =
        wine->addGroup(QStringLiteral("GroupNavigation"), GetLangText(QStringLiteral("TabsManagement")));
    large(moves, {"A_FirstRec", "A_PreviousRec", "A_NextRec", "A_LastRec"});
    ui::RibbonGroup* web =
        wine->addGroup(QStringLiteral("GroupWeb"), GetLangText(QStringLiteral("Publish"), QStringLiteral("F_Vin")));
    large(web, {"A_SendWineForm"});
    ui::RibbonGroup* close =
        wine->addGroup(QStringLiteral("GroupClose"), GetLangText(QStringLiteral("BarManagerApplication")));
    large(close, {"A_Help", "A_Fermer"});
    // These three groups are folded last when the ribbon runs short of width.
    for (ui::RibbonGroup* main : {record, stock, close})
        main->setFoldedLast(true);

    ui::RibbonTab* reports =
        m_ribbon->addTab(QStringLiteral("RibbonTabReports"), GetLangText(QStringLiteral("TabsReportsAndCharts")));
    ui::RibbonGroup* print =
        reports->addGroup(QStringLiteral("GroupPrint"), GetLangText(QStringLiteral("TabsReportsAndCharts")));
    large(print, {"A_Print_WineInfo", "A_Print_WineInfo2", "A_Print_Wine_App"});
    small(print, {"A_Print_Bottle_Label_All", "A_Print_Bottle_Label_One"});
    ui::RibbonGroup* charts =
        reports->addGroup(QStringLiteral("GroupCharts"), GetLangText(QStringLiteral("BarManagerStatistics")));
    large(charts, {"A_VintageChart", "A_VintageScores"});

    ui::RibbonTab* lists =
        m_ribbon->addTab(QStringLiteral("RibbonTabLists"), GetLangText(QStringLiteral("TabsSettings")));
    ui::RibbonGroup* listGroup = lists->addGroup(QStringLiteral("GroupLists"), GetLangText(QStringLiteral("BtnLists")));
    small(listGroup, {"A_List_Origins", "A_List_Types", "A_List_Contests", "A_List_Classifications", "A_List_Formats",
                      "A_List_Grapes", "A_List_Scores"});
    ui::RibbonGroup* people =
        lists->addGroup(QStringLiteral("GroupPeople"), GetLangText(QStringLiteral("WineProducer")));
    large(people, {"A_Producteurs", "A_Fournisseurs"});
}

void TF_Vin::buildTabs()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl"));
    m_general = new GeneralTab(m_data, &m_wineSource, &m_purchaseSource, m_tabs);
    m_purchases = new PurchasesTab(m_data, m_tabs);
    m_exits = new ExitsTab(m_data, m_tabs);
    m_complement = new ComplementTab(m_data, &m_wineSource, m_tabs);
    m_scores = new ScoresTab(m_data, m_tabs);
    m_pairings = new PairingsTab(m_data, m_tabs);
    m_hint = new QWidget(m_tabs);
    m_hint->setObjectName(QStringLiteral("TS_Astuce"));
    m_tabs->addTab(m_general, GetLangText(QStringLiteral("GeneralInformation"), QStringLiteral("F_Vin")));
    m_tabs->addTab(m_purchases, GetLangText(QStringLiteral("StockIn")));
    m_tabs->addTab(m_exits, GetLangText(QStringLiteral("StockOut")));
    m_tabs->addTab(m_complement, GetLangText(QStringLiteral("OthersInformation"), QStringLiteral("F_Vin")));
    m_tabs->addTab(m_scores, GetLangText(QStringLiteral("Notation")));
    m_tabs->addTab(m_pairings, GetLangText(QStringLiteral("GoodDish")));
    m_tabs->addTab(m_hint, QString());
    // The hint page is in the tab widget but its tab is hidden.
    m_tabs->setTabVisible(m_tabs->indexOf(m_hint), false);
    fillListCombo(m_complement->grape, m_data.MD_F_L_Cepages, "CEP_IDX", "CEP_NOM");
    fillListCombo(m_complement->medal, m_data.MD_F_L_Medailles, "LME_IDX", "LME_NOM");
    // A blank first item with null data lets the contest be left unset.
    m_complement->contest->addItem(QString(), QVariant());
    for (int row = 0; row < m_data.MD_F_L_Concours.recordCount(); ++row)
        m_complement->contest->addItem(
            m_data.MD_F_L_Concours.rowValue(row, m_data.MD_F_L_Concours.fieldIndex(QStringLiteral("CON_LIBELLE")))
                .toString(),
            m_data.MD_F_L_Concours.rowValue(row, m_data.MD_F_L_Concours.fieldIndex(QStringLiteral("CON_IDX"))));
    // The click signal comes before the tab switches, so a refused switch is undone on the next
    // turn of the event loop, once the new tab is current.
    connect(m_tabs, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (index != m_tabs->currentIndex() && !tabChangeAllowed())
            QTimer::singleShot(0, this, [this] { m_tabs->setCurrentIndex(m_currentTab); });
    });
    connect(m_tabs, &QTabWidget::currentChanged, this, &TF_Vin::onTabChanged);
}

void TF_Vin::loadCustomCaptions()
{
    QStringList captions;
    // A read: in the open work of the sheet, else on its own.
    TransactionGuard read(m_data.dm(), TransactionGuard::JoinOrOwn);
    QSqlQuery query = m_data.dm().query();
    // The captions stay empty when the transaction is not active, the query fails or the table has
    // no row; otherwise there are exactly four.
    if (read.active() && query.exec(QStringLiteral("SELECT CP_NOM1, CP_NOM2, CP_NOM3, CP_NOM4 FROM CHAMPS_PERSO")) &&
        query.next()) {
        for (int i = 0; i < 4; ++i)
            captions << query.value(i).toString().trimmed();
    }
    // The result set is released before the guard commits; a failed commit is ignored.
    query.finish();
    static_cast<void>(read.commit());
    m_complement->setCustomCaptions(captions);
}

// ---- showing, activation, loading -------------------------------------------------------------

void TF_Vin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Later shows change nothing; the first one selects the general tab and defers
    // `firstActivation` until showing is over.
    if (!m_firstActivation)
        return;
    m_tabs->setCurrentIndex(0);
    m_currentTab = 0;
    QTimer::singleShot(0, this, &TF_Vin::firstActivation);
}

void TF_Vin::firstActivation()
{
    // Guards against a second queued call doing the start-up work twice.
    if (!m_firstActivation)
        return;
    // Mode 1 opens a new wine; mode 2 loads the wine and, if it has bottles, posts a message whose
    // handler opens the consumption, otherwise falls back to mode 0; any other mode loads the wine
    // normally.
    if (m_state.openMode == 1) {
        A_Nouveau();
    } else if (m_state.openMode == 2) {
        LoadWineData();
        if (m_data.MD_F_Vin.value(QStringLiteral("VIN_QTE")).toInt() != 0)
            win::postCaveMessage(this, win::CaveMessage::FicheSortie);
        else
            m_state.openMode = 0;
        RefreshEntryPanel();
    } else {
        RefreshEntryPanel();
        LoadWineData();
    }
    m_firstActivation = false;
}

void TF_Vin::gotoRecord(int key)
{
    m_state.wineKey = key;
    LoadWineData();
}

void TF_Vin::LoadWineData()
{
    // The old label picture goes before the new wine is read.
    m_general->labelPicture->clear();
    m_data.LoadWine(m_state.wineKey);
    reloadShowingTab();
    // Regions follow the new wine's country and appellations its region, so both loads come after
    // `LoadWine`.
    m_data.LoadRegions(m_data.MD_F_Vin.value(QStringLiteral("VIN_CODE_PAYS")).toInt());
    m_data.LoadRegionAppellations(m_data.MD_F_Vin.value(QStringLiteral("VIN_CODE_REGION")).toInt());
    onWineState();
}

namespace {

// Reloads a child table with the row highlighted before still highlighted
// (the row just added or changed, when the user comes back to its tab).
void reloadKeepingRow(MemData& table, const QString& field, const std::function<void()>& load)
{
    // The key is taken before reloading; an inactive or empty table gives null, and nothing is
    // then located.
    const QVariant key = table.isActive() && !table.isEmpty() ? table.value(field) : QVariant();
    load();
    if (!key.isNull())
        table.locate({field}, {key});
}

} // namespace

// Reloads just the page on screen; the others are reloaded when `onTabChanged` brings them up, and
// the general page needs nothing here.
void TF_Vin::reloadShowingTab()
{
    const int key = m_state.wineKey;
    QWidget* page = m_tabs->currentWidget();
    if (page == m_complement) {
        m_data.LoadVarieties(key);
        m_data.LoadMedals(key);
        // Entry fields of the extra-data tab restart at 100 percent and the current year.
        m_complement->percent->setText(QStringLiteral("100"));
        m_complement->medalYear->setText(QString::number(QDate::currentDate().year()));
        loadCustomCaptions();
    } else if (page == m_scores) {
        m_data.BuildScores(key);
        m_scores->rebuild(m_data.ScorePictureWidth());
    } else if (page == m_purchases) {
        reloadKeepingRow(m_data.MD_F_Entrees, QStringLiteral("ENT_IDX"), [&] { m_data.LoadPurchases(key); });
    } else if (page == m_exits) {
        reloadKeepingRow(m_data.MD_F_Sorties, QStringLiteral("SOR_IDX"), [&] { m_data.LoadExits(key); });
    } else if (page == m_pairings) {
        const int appellation = m_data.MD_F_Vin.value(QStringLiteral("VIN_CODE_APPELLATION")).toInt();
        // A wine with no appellation (0 or less) closes the pairings table instead of loading it.
        if (appellation > 0)
            m_data.LoadPairings(appellation);
        else
            m_data.MD_Accords.close();
    }
}

bool TF_Vin::tabChangeAllowed()
{
    // Switching is free before the first activation and in mode 0; in any other mode the user is
    // warned and stays on the tab.
    if (m_firstActivation || m_state.openMode == 0)
        return true;
    ShowLangMessage(ui::mb::IconWarning, QStringLiteral("SaveDataFirst"), {}, QStringLiteral("F_Vin"));
    return false;
}

void TF_Vin::onTabChanged(int index)
{
    // Catches switches made other than by a click and puts the previous tab back.
    if (index != m_currentTab && !tabChangeAllowed()) {
        m_tabs->setCurrentIndex(m_currentTab);
        return;
    }
    m_currentTab = index;
    // The general tab takes focus on the winery name; any other tab reloads its data.
    if (m_tabs->currentWidget() == m_general)
        requestFocus(FocusTarget::WineryName);
    else
        reloadShowingTab();
}

// ---- state of the wine row -------------------------------------------------------------------------

void TF_Vin::onWineState()
{
    // Gathers the sheet state the action set needs; the quantity counts as 0 when no wine row is
    // loaded.
    const bool editing = m_data.wineEditing();
    SheetState s;
    s.editing = editing;
    s.onWine = m_data.wineKey() > 0;
    s.quantity = m_data.MD_F_Vin.isActive() && !m_data.MD_F_Vin.isEmpty()
                     ? m_data.MD_F_Vin.value(QStringLiteral("VIN_QTE")).toInt()
                     : 0;
    s.openMode = m_state.openMode;
    s.exitsEditing = isEditing(m_data.MD_F_Sorties);
    applyActionStates(m_actions, s);
    for (QToolButton* clear : m_general->clearButtons)
        clear->setVisible(editing);
    m_general->clearProducer->setEnabled(editing);
    m_general->selectProducer->setEnabled(editing);
    // The origin picker is hidden in mode 2 even while editing.
    m_general->originPicker->setVisible(editing && m_state.openMode != 2);
    m_general->stars->setEditing(editing);
    // The bar stays usable on a saved wine (key above 0) so it can rate outside editing too.
    m_general->stars->trackBar()->setEnabled(editing || m_data.wineKey() > 0);
    m_scores->setEditing(editing);
    showLabelPicture();
}

void TF_Vin::showLabelPicture()
{
    QLabel* label = m_general->labelPicture;
    const MemData& wine = m_data.MD_F_Vin;
    // No file is shown when the table is inactive, or when it is empty and no wine is being
    // inserted.
    const QString file = wine.isActive() && (!wine.isEmpty() || m_data.wineEditing())
                             ? wine.value(QStringLiteral("VIN_ETIQUETTE")).toString().trimmed()
                             : QString();
    // A picture that cannot be read clears the label.
    const QImage picture = ui::dataaware::readPicture(file);
    if (picture.isNull()) {
        label->clear();
        return;
    }
    // The panel's window colour fills the margins the fit leaves around the picture.
    const QColor background = m_general->winePanel->palette().color(QPalette::Window);
    label->setPixmap(QPixmap::fromImage(ui::dataaware::fitPicture(picture, label->size(), background)));
}

void TF_Vin::RefreshEntryPanel()
{
    // Mode 0 hides the entry panel; mode 1 with a wine being inserted shows it with its title on
    // the general tab; mode 1 otherwise starts a new purchase; mode 2 shows the general tab with
    // the focus parked.
    if (m_state.openMode == 0) {
        m_general->winePanel->setEnabled(true);
        m_general->entryPanel->hide();
        m_general->entryTitle->clear();
        if (m_tabs->currentIndex() == 0)
            requestFocus(FocusTarget::WineryName);
    } else if (m_state.openMode == 1 && m_data.MD_F_Vin.state() == memdata::DataSetState::Insert) {
        m_general->labelPicture->clear();
        m_general->winePanel->setEnabled(true);
        m_general->entryTitle->setText(GetLangText(QStringLiteral("TitleEnterWine"), QStringLiteral("F_Vin")));
        m_general->entryPanel->show();
        m_tabs->setCurrentIndex(0);
        requestFocus(FocusTarget::WineryName);
    } else if (m_state.openMode == 1) {
        A_Nouveau_Achat();
    } else if (m_state.openMode == 2) {
        m_tabs->setCurrentIndex(0);
        parkFocus();
    }
}

void TF_Vin::parkFocus()
{
    // The score being typed is committed first, so moving the focus away does not lose it.
    m_scores->commitOpenEditor();
    m_parking->setFocus();
}

void TF_Vin::requestFocus(FocusTarget target)
{
    // Posted rather than done at once, so the focus moves after the current event, such as a tab
    // switch, has been handled.
    QCoreApplication::postEvent(this, new FocusRequest(qintptr(target)));
}

// ---- messages and closing ------------------------------------------------------------------------

bool TF_Vin::event(QEvent* event)
{
    // Focus requests are handled and consumed here, never passed on to the dialog.
    if (event->type() == focusRequestType()) {
        switch (FocusTarget(static_cast<FocusRequest*>(event)->wParam)) {
        case FocusTarget::WineryName:
            m_general->wineryName->setFocus();
            break;
        case FocusTarget::Vintage:
            m_general->vintage->setFocus();
            break;
        case FocusTarget::Parking:
            m_parking->setFocus();
            break;
        }
        return true;
    }
    // Every cave message is consumed, including those not handled below.
    if (!win::isCaveMessage(event))
        return QDialog::event(event);
    const auto* message = static_cast<const win::CaveMessageEvent*>(event);
    if (message->message() == win::CaveMessage::FicheSortie)
        A_Consommer();
    else if (message->message() == win::CaveMessage::OpenRec && !m_data.wineEditing())
        gotoRecord(int(message->wParam())); // key 0 shows an empty wine; edits are never dropped
    return true;
}

void TF_Vin::reject()
{
    if (m_data.wineEditing())
        return; // Escape does not drop the edits; Cancel does
    close();
}

QLineEdit* TF_Vin::refusedNumberField() const
{
    // Returns the first number editor holding text it refused, or null if none does or that editor
    // is not a line edit.
    for (auto* binding : findChildren<ui::dataaware::NumberBinding*>()) {
        if (binding->holdsRefusedText())
            return qobject_cast<QLineEdit*>(binding->editor());
    }
    return nullptr;
}

bool TF_Vin::hasPendingEdits() const
{
    // Pending means the wine or the purchase table is still being edited.
    return isEditing(m_data.MD_F_Vin) || isEditing(m_data.MD_F_Entrees);
}

bool TF_Vin::dropPendingEdits()
{
    // Both flags are read before `cancel` changes the table states.
    const bool newWine = m_state.openMode == 1;
    const bool inserted = m_data.MD_F_Vin.state() == memdata::DataSetState::Insert;
    m_data.MD_F_Vin.cancel();
    m_data.MD_F_Entrees.cancel();
    // Mode 0 is set even if taking back the import fails below.
    m_state.openMode = 0;
    if (!newWine)
        return false;
    // The count is read before `TakeBackImport` so it can still be recorded afterwards.
    const int imported = m_data.importWrites().wine;
    // Returns false when the import cannot be taken back; otherwise true when a wine was inserted
    // or imported and is now gone.
    if (!m_data.importWrites().isEmpty() && !m_data.TakeBackImport())
        return false;
    if (imported > 0)
        m_state.noteTakenBack(imported);
    return inserted || imported > 0;
}

void TF_Vin::closeEvent(QCloseEvent* event)
{
    if (hasPendingEdits()) {
        // Commits any open score editor and takes the focus off the editors before the question is
        // shown.
        parkFocus();
        // Any answer but yes keeps the dialog open with the edits in place.
        if (AskLangQuestion(QStringLiteral("CancelPendingWineOnClose"), {}, QStringLiteral("F_Vin")) != ui::IDYES) {
            event->ignore();
            return;
        }
        dropPendingEdits();
    }
    // The dialog's result tells whether the wine was saved during this session.
    setResult(m_state.saved ? QDialog::Accepted : QDialog::Rejected);
    event->accept();
    QDialog::done(result());
}

} // namespace cave::winesheet
