/*
 * Builds and runs the producers' list window: a command bar, an alphabet bar with quick search,
 * and a grid bound to the data module's MD_L_Prod through a MemDataModel. FormCreate has to run
 * before the dialog is shown: it reads the plugin settings, sets texts and columns, loads the
 * unfiltered list, binds the model and restores a saved grid layout. Letter clicks and search text
 * reload the list with a filter on PRO_NOM, and a double click picks or opens the row depending on
 * pick mode. Opening or creating a record runs TF_ProdMAJ on the same data module and then
 * refreshes the grid; every close saves the grid layout.
 */
#include "F_Prod.h"

#include "AlphabetBar.h"
#include "CommandButtons.h"
#include "DM_Prod.h"
#include "DataError.h"
#include "DataErrorSink.h"
#include "DataGrid.h"
#include "F_ProdMAJ.h"
#include "FileErrorBox.h"
#include "Globals.h"
#include "GridPrintPreview.h"
#include "GridView.h"
#include "HostUtils.h"
#include "Language.h"
#include "LingwerkPrintSys3.h"
#include "MEM_FS_FicheModele.h"
#include "MemDataModel.h"
#include "PictureLoader.h"
#include "StartupSettings.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace cave::prod {

namespace {
const QString kSection = QStringLiteral("F_Prod");
const QString kFormName = QStringLiteral("F_Prod");

// Looks up texts in the F_Prod language section; the generic commands (open form, help) call
// GetLangText without a section instead.
QString text(const char* key)
{
    return GetLangText(QLatin1String(key), kSection);
}
} // namespace

TF_Prod::TF_Prod(TDM_Prod& data, bool pickMode, int presetKey, QWidget* parent)
    : QDialog(parent), m_data(data), m_pickMode(pickMode), m_presetKey(presetKey)
{
    setObjectName(kFormName);
    setMinimumSize(845, 587);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    buildWindow();
    ui::keepWindowPlacement(*this, kFormName);
}

TF_Prod::~TF_Prod() = default;

void TF_Prod::buildWindow()
{
    m_commandBar = new QWidget(this);
    auto* bar = new QHBoxLayout(m_commandBar);
    bar->setContentsMargins(4, 4, 4, 4);
    // A_Select is kept in a member so showEvent can show or hide it according to pick mode.
    A_Select = forms::addCommand(m_commandBar, forms::CommandStyle::Large, "A_Select", text("Select"),
                                 "select32x32.bmp", [this] { A_SelectExecute(); });
    forms::addEditCommand(
        m_commandBar, forms::CommandStyle::Large, forms::EditCommand::New, [this] { A_NouveauExecute(); }, kSection);
    forms::addCommand(m_commandBar, forms::CommandStyle::Large, "A_Ouvrir", GetLangText(QStringLiteral("OpenForm")),
                      "open32x32.bmp", [this] { A_OuvrirExecute(); });
    forms::addCommand(m_commandBar, forms::CommandStyle::Large, "A_Print", text("PrintList"), "print32x32.bmp",
                      [this] { A_PrintExecute(); });
    forms::addCommand(m_commandBar, forms::CommandStyle::Large, "A_Help", GetLangText(QStringLiteral("Help")),
                      "aide32x32.bmp", [] { ShowHelpFile(); });
    bar->addStretch(1);
    forms::addEditCommand(m_commandBar, forms::CommandStyle::Large, forms::EditCommand::Close, [this] { reject(); });

    m_letters = new forms::AlphabetBar(this);
    connect(m_letters, &forms::AlphabetBar::letterClicked, this, &TF_Prod::letterClicked);
    connect(m_letters, &forms::AlphabetBar::searchEdited, this, &TF_Prod::searchEdited);

    m_grid = new ui::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DBG_Prod"));
    m_grid->view()->setObjectName(QStringLiteral("DBG_Prod_View"));
    m_grid->setGroupingAllowed(false);
    m_model = new memdata::MemDataModel(&m_data.MD_L_Prod, this);
    // Only a double click on a data row acts; a click on the header or on empty space is ignored.
    connect(m_grid, &ui::DataGrid::doubleClicked, this, [this](const QPoint& pos) {
        if (!m_grid->isDataRowAt(pos))
            return;
        if (m_pickMode)
            A_SelectExecute();
        else
            A_OuvrirExecute();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_commandBar);
    layout->addWidget(m_letters);
    layout->addWidget(m_grid, 1);
}

void TF_Prod::setTexts()
{
    setWindowTitle(text("FormTitle"));
    m_letters->setTexts(text("All"), text("RapidFindText"));
    // Each entry gives the field, its language key and a width; PRO_IDX has no key and takes "#"
    // as its caption.
    const struct {
        const char* field;
        const char* key;
        int width;
    } columns[] = {{"PRO_NOM", "FirstName", 200}, {"PRO_ADRESSE1", "Address1", 160}, {"PRO_ADRESSE2", "Address2", 120},
                   {"PRO_CP", "PostalCode", 95},  {"PRO_VILLE", "City", 120},        {"PAY_NOM", "Country", 100},
                   {"REG_NOM", "Region", 100},    {"SRE_NOM", "SubRegion", 100},     {"PRO_IDX", nullptr, 50},
                   {"PRO_MAIL", "Mail", 140},     {"PRO_WWW", "Internet", 140},      {"PRO_FAX", "Fax", 90},
                   {"PRO_TEL", "Phone", 90},      {"PRO_INFO", "Comment", 200}};
    QList<ui::GridColumn> list;
    for (const auto& c : columns) {
        const QString field = QLatin1String(c.field);
        const QString caption = c.key ? text(c.key) : QStringLiteral("#");
        list << ui::makeColumn(field, caption, c.width);
    }
    m_grid->setColumns(list);
}

QString TF_Prod::layoutPath() const
{
    return globals().dataFolder + QStringLiteral("gridprod.ini");
}

bool TF_Prod::FormCreate()
{
    // When the settings cannot be read, nothing else is set up and the caller gets false.
    if (!LoadPluginSettings())
        return false;
    setTexts();
    // Clearing the chosen key first means a window closed without picking reports none.
    m_chosenKey.clear();
    LoadProducerList({});
    m_grid->setModel(m_model, QStringLiteral("PRO_IDX"));
    // The layout is restored only when its file exists; a failed restore is ignored and the grid
    // keeps its default columns.
    if (QFileInfo::exists(layoutPath()))
        (void)m_grid->restoreLayoutFromFile(layoutPath());
    return true;
}

void TF_Prod::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // This runs on every show, so the select command follows pick mode; a preset key above 0 moves
    // the focus to that producer, while 0 or a negative key leaves the grid where it is.
    A_Select->setVisible(m_pickMode);
    A_Select->setEnabled(m_pickMode);
    if (m_presetKey > 0)
        m_grid->locate(m_presetKey);
}

void TF_Prod::done(int result)
{
    // done handles accept and reject alike, so the layout is saved on every way out; a write
    // failure is shown but does not stop the close.
    if (const ui::OpResult saved = m_grid->saveLayoutToFile(layoutPath()); !saved)
        ui::showFileNotWritten(layoutPath(), saved.error());
    QDialog::done(result);
}

void TF_Prod::LoadProducerList(const forms::BoundFilter& filter)
{
    // A DataError is reported and endUpdate still runs, so a failed load cannot leave the grid
    // stuck in update mode.
    m_grid->beginUpdate();
    try {
        m_data.LoadProducerList(filter);
    } catch (const DataError& e) {
        reportDataError({DataErrorReport::Severity::Error, QString(), QString::fromUtf8(e.what())});
    }
    m_grid->endUpdate();
}

void TF_Prod::letterClicked(const QString& letter)
{
    // An empty letter stands for the "All" button and clears the filter.
    LoadProducerList(letter.isEmpty() ? forms::BoundFilter{} : forms::letterFilter(QStringLiteral("PRO_NOM"), letter));
}

void TF_Prod::searchEdited(const QString& typed)
{
    // Clearing the box replays the pressed letter button, bringing back that letter's list; text
    // made only of blanks changes nothing, and any other text is trimmed, so typing " Dom "
    // filters on names containing "Dom".
    if (typed.isEmpty()) {
        m_letters->replayDownButton();
        return;
    }
    if (typed.trimmed().isEmpty())
        return;
    LoadProducerList(forms::containsFilter(QStringLiteral("PRO_NOM"), typed.trimmed()));
}

void TF_Prod::A_SelectExecute()
{
    // Picking needs a focused data row; a row with a null key reports "-1".
    if (m_grid->recordCount() < 1 || !m_grid->focusedRow().isValid())
        return;
    const QVariant key = m_grid->focusedValue(QStringLiteral("PRO_IDX"));
    m_chosenKey = key.isNull() ? QStringLiteral("-1") : key.toString();
    m_chosenName = m_grid->focusedValue(QStringLiteral("PRO_NOM")).toString();
    accept();
}

void TF_Prod::A_NouveauExecute()
{
    // Mode 1 with key -1 opens the record window on a new producer; opening an existing one uses
    // mode 0 with the row's key.
    openRecord(1, -1);
}

void TF_Prod::A_OuvrirExecute()
{
    const QVariant key = m_grid->focusedValue(QStringLiteral("PRO_IDX"));
    if (key.isNull())
        return;
    openRecord(0, key.toInt());
    if (m_grid->isFocusedRowExpanded())
        m_grid->collapseFocusedRow();
}

void TF_Prod::openRecord(int mode, int key)
{
    TF_ProdMAJ record(m_data, mode, key, this);
    record.FormCreate();
    record.exec();
    // The record window edits MD_L_Prod in place after saves and deletes, so the grid is refreshed
    // once it closes to show those changes.
    m_grid->refresh();
}

void TF_Prod::A_PrintExecute()
{
    printlocale::TLingwerkPrintSys3 strings;
    // The print strings are read from PS_ plus the language code plus .ini in the application
    // folder, so a language code FR reads PS_FR.ini; they stay connected only while the preview
    // runs.
    const QString psFile =
        globals().applicationFolder + QStringLiteral("PS_") + globals().languageCode + QStringLiteral(".ini");
    if (QFileInfo::exists(psFile))
        strings.LoadFromFile(psFile);
    strings.SetConnected(true);
    ui::GridPrintSettings page;
    page.title = text("SubTitle");
    page.orientation = QPageLayout::Landscape;
    ui::GridPrintPreview preview(m_grid->exportData(page.title), page, ui::PrintTexts(), this);
    preview.setObjectName(QStringLiteral("ProducerPrintPreview"));
    preview.setWindowState(Qt::WindowMaximized);
    preview.exec();
    strings.SetConnected(false);
}

} // namespace cave::prod
