#include "F_Main.h"

#include "AutoSave.h"
#include "DM_Objet.h"
#include "DataGrid.h"
#include "DisplayModes.h"
#include "Globals.h"
#include "GridFilters.h"
#include "HelpWindow.h"
#include "HostDialogs.h"
#include "HostUtils.h"
#include "InitApp.h"
#include "LabelPrinting.h"
#include "Language.h"
#include "LayoutsAndExports.h"
#include "LingwerkPrintSys3.h"
#include "MRVersion.h"
#include "MainRibbon.h"
#include "MaintenanceCommands.h"
#include "MemDataModel.h"
#include "MessageBox.h"
#include "PictureLoader.h"
#include "PluginCommands.h"
#include "PluginLaunch.h"
#include "RadioMenu.h"
#include "Ribbon.h"
#include "Settings.h"
#include "SideWindows.h"
#include "SkinManager.h"
#include "TDM_Main.h"
#include "WindowPlacement.h"
#include "WineGridColumns.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace cave::shell {

namespace {

const QString kFormName = QStringLiteral("F_Main");

// The window works from 1024 by 768 screens on.
constexpr int kMinimumWidth = 800;
constexpr int kMinimumHeight = 560;
// Room for the ribbon's groups and a dozen rows of the grid.
constexpr QSize kPreferredSize(1280, 960);

} // namespace

TF_Main::TF_Main()
{
    FormCreate();
}

TF_Main::~TF_Main()
{
    if (!m_closed)
        FormClose();
    FormDestroy();
}

void TF_Main::FormCreate()
{
    m_state.created = true;
    setObjectName(kFormName);
    SetVistaFonts(this);
    m_dataModule = std::make_unique<maindata::TDM_Main>();
    m_actions.create(this);
    m_ribbon = new ui::Ribbon;
    m_ribbonParts = std::make_unique<MainRibbon>(*m_ribbon, m_actions, this);
    m_skins = std::make_unique<ui::SkinManager>(globals().applicationFolder + QStringLiteral("Skins/"));
    m_printLocale = new printlocale::TLingwerkPrintSys3(this);
    createGrid();
    MainWindowHost& host = *this;
    m_filters = std::make_unique<GridFilters>(host);
    m_display = std::make_unique<DisplayModes>(host);
    m_labels = std::make_unique<LabelPrinting>(host, *m_filters);
    m_maintenance = std::make_unique<MaintenanceCommands>(host);
    m_layouts = std::make_unique<LayoutsAndExports>(host, *gridMenu(), m_printLocale);
    m_sideWindows = std::make_unique<SideWindows>(host, *m_filters);
    m_commands = std::make_unique<PluginCommands>(host, *m_filters, *m_display);
    m_display->applyDrinkIndicatorItems();
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_ribbon);
    layout->addWidget(DBGrid, 1);
    setCentralWidget(central);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    plugin::setApplicationWindow(this);
    // The application's help request runs A_Help.
    m_actions.A_Help->setShortcut(QKeySequence::HelpContents);
    m_actions.A_Help->setShortcutContext(Qt::ApplicationShortcut);
    addActions(m_actions.all());

    m_state.loadGridSettings();
    BuildLanguageMenu();
    BuildSkinMenu();
    ApplySkin();
    m_state.gridFilterText.clear();
    setWindowState(settings::GetApplicationFullScreen() ? Qt::WindowMaximized : Qt::WindowNoState);
    m_state.activated = false;
    globals().productVersion = GetProductVersion();
    LocaliseCaptions();
    m_state.lastMouseDown = QPoint(0, 0);
    connectActions();
    SyncActionStates();
    // Show all clears the grid's filter and grouping here and from its own
    // action only: a later sync (a side window closing) keeps them.
    m_filters->applyShowAll();
    LoadControlLocalisation();
    applyDisplayLocale();
    DBGrid->refresh();
    LoadButtonGlyphs();
    // First open: the preferred size, maximised on a smaller screen.
    ui::keepWindowPlacement(*this, kFormName, {kPreferredSize, true});
}

void TF_Main::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Some platforms never report the window as active: run the first
    // activation once the window is shown in any case.
    if (m_state.created && !m_state.activated)
        QTimer::singleShot(0, this, &TF_Main::FormActivate);
}

void TF_Main::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_state.created && !m_state.activated)
        FormActivate();
}

void TF_Main::closeEvent(QCloseEvent* event)
{
    if (!m_closed)
        FormClose();
    event->accept();
}

void TF_Main::FormClose()
{
    m_closed = true;
    m_display->attachScorePainter(false);
    DBGrid->setCellPainter(wine::kThumbnailColumn, nullptr);
    m_sideWindows->detachFocusedRowHandler();
    disconnect(DBGrid, &ui::DataGrid::mousePressed, this, nullptr);
    m_sideWindows->ClosePairingWindow();
    m_printLocale->SetConnected(false);
    m_actions.A_Help->setShortcut(QKeySequence());
    if (m_dataModule) {
        bindGrid(false);
        for (memdata::MemData* table : {&m_dataModule->MD_Cave, &m_dataModule->MD_Entrees, &m_dataModule->MD_Sorties,
                                        &m_dataModule->MD_Etiquette, &m_dataModule->MD_VintageCode})
            table->close();
        m_dataModule.reset();
    }
    // Work the engine refused to commit is not archived as if it were saved.
    const bool closed = !DM_Objet || DM_Objet->DisconnectDatabase().ok();
    if (closed && backup::ShouldAutoSave())
        backup::AutoSaveDatabase(this);
    releaseSharedDataModule();
}

void TF_Main::FormDestroy()
{
    m_display->ClearBottleImages();
    m_printLocale->SetConnected(false);
    m_actions.A_Help->setShortcut(QKeySequence());
    if (plugin::applicationWindow() == this)
        plugin::setApplicationWindow(nullptr);
}

void TF_Main::A_CloseExecute()
{
    close();
}

// Without a desktop that opens it, the help shows in a window of its own.
void TF_Main::A_HelpExecute()
{
    if (ShowHelpFile())
        return;
    auto* window = new HelpWindow(helpFilePath(), this);
    window->show();
}

// The ribbon cannot paint the window's title bar here; the state is kept and
// shown on the application button.
void TF_Main::dxBarLargeButton4Click()
{
    m_ribbonDrawsTitleBar = !m_ribbonDrawsTitleBar;
    m_ribbon->applicationButton()->setCheckable(true);
    m_ribbon->applicationButton()->setChecked(m_ribbonDrawsTitleBar);
}

void TF_Main::LoadControlLocalisation()
{
    const Globals& g = globals();
    const QString printStrings = g.applicationFolder + QStringLiteral("PS_") + g.languageCode + QStringLiteral(".ini");
    if (QFileInfo(printStrings).isFile()) {
        m_printLocale->LoadFromFile(printStrings);
        m_printLocale->SetConnected(false); // only around a grid print preview
    }
    applyGridTexts();
}

void TF_Main::LoadButtonGlyphs()
{
    m_ribbon->beginUpdate();
    for (QAction* action : m_actions.all()) {
        const QString glyph = MainActions::glyphOf(action);
        if (!glyph.isEmpty())
            action->setIcon(ui::loadGlyph(globals().imagesFolder + glyph));
    }
    m_ribbonParts->loadGlyphs(globals().imagesFolder);
    m_ribbon->endUpdate();
}

QMenu* TF_Main::languageMenu() const
{
    return m_ribbonParts->SubItemLangue;
}

QMenu* TF_Main::gridMenu() const
{
    return m_ribbonParts->dxBtnGrid;
}

} // namespace cave::shell
