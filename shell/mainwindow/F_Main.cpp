#include "F_Main.h"

#include "AutoSave.h"
#include "DM_Objet.h"
#include "DataGrid.h"
#include "Globals.h"
#include "HostDialogs.h"
#include "HostUtils.h"
#include "InitApp.h"
#include "LingwerkPrintSys3.h"
#include "MRVersion.h"
#include "MainRibbon.h"
#include "MemDataModel.h"
#include "MessageBox.h"
#include "PictureLoader.h"
#include "PluginLaunch.h"
#include "RadioMenu.h"
#include "Ribbon.h"
#include "SkinManager.h"
#include "TDM_Main.h"
#include "FormPlacement.h"
#include "WineGridColumns.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace cave::shell {

namespace {

const QString kFormName = QStringLiteral("F_Main");

// The window works from 1024 by 768 screens on.
constexpr int kMinimumWidth = 800;
constexpr int kMinimumHeight = 560;

QRect availableScreen(const QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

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
    resize(1024, 700);
    move(availableScreen(this).center() - rect().center());
    m_state.activated = false;
    globals().productVersion = GetProductVersion();
    LocaliseCaptions();
    m_state.lastMouseDown = QPoint(0, 0);
    connectActions();
    connectCommands();
    connectMaintenance();
    SyncActionStates();
    LoadControlLocalisation();
    QLocale::setDefault(QLocale::system());
    DBGrid->refresh();
    LoadButtonGlyphs();
    RestorePosition();
}

void TF_Main::RestorePosition()
{
    settings::FormPosition stored;
    const QRect screen = availableScreen(this);
    if (!settings::LoadFormPosition(kFormName, stored)) {
        move(screen.center() - rect().center());
        return;
    }
    const settings::FormPosition p = settings::clampToScreen(stored, screen.size());
    setGeometry(screen.left() + p.left, screen.top() + p.top, qMax(p.width, kMinimumWidth),
                qMax(p.height, kMinimumHeight));
}

void TF_Main::SavePosition()
{
    const QRect screen = availableScreen(this);
    const QRect g = normalGeometry().isValid() ? normalGeometry() : geometry();
    settings::SaveFormPosition(kFormName, {g.left() - screen.left(), g.top() - screen.top(), g.height(), g.width()});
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
    attachScorePainter(false);
    DBGrid->setCellPainter(wine::kThumbnailColumn, nullptr);
    disconnect(m_focusedRowHandler);
    disconnect(DBGrid, &ui::DataGrid::mousePressed, this, nullptr);
    ClosePairingWindow();
    SavePosition();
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
        backup::AutoSaveDatabase();
    releaseSharedDataModule();
}

void TF_Main::FormDestroy()
{
    ClearBottleImages();
    m_printLocale->SetConnected(false);
    m_actions.A_Help->setShortcut(QKeySequence());
    if (plugin::applicationWindow() == this)
        plugin::setApplicationWindow(nullptr);
}

void TF_Main::A_CloseExecute()
{
    close();
}

void TF_Main::A_HelpExecute()
{
    ShowHelpFile();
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

void TF_Main::reportError(const QString& text)
{
    ui::plainMessageBox(text, QStringLiteral("Error"), ui::mb::IconError | ui::mb::TopMost, this);
}

QMenu* TF_Main::languageMenu() const
{
    return m_ribbonParts->SubItemLangue;
}

} // namespace cave::shell
