/*
 * Saves and restores the grid's layout as .grd files through the grid, keeps the layout in use in
 * the window state and the settings, and rebuilds the recent-layout entries at the end of the grid
 * menu from a file in the data folder. Exports write the grid's exported data through one exporter
 * to a fixed file in the data folder, inside a cancellable wait window. Printing shows a maximised
 * preview while the print localisation is connected.
 */
#include "LayoutsAndExports.h"

#include "DataGrid.h"
#include "FileErrorBox.h"
#include "Globals.h"
#include "GridExportData.h"
#include "GridExporter.h"
#include "GridPrintPreview.h"
#include "HtmlGridExporter.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "LingwerkPrintSys3.h"
#include "LongWork.h"
#include "MainActions.h"
#include "MainWindowHost.h"
#include "MainWindowState.h"
#include "MessageBox.h"
#include "RecentGrids.h"
#include "Settings.h"
#include "ShellOpen.h"
#include "WineGridColumns.h"
#include "XlsxGridExporter.h"
#include "XmlGridExporter.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

namespace cave::shell {

namespace {

// Written without a dot, as QFileDialog::setDefaultSuffix wants it; withLayoutSuffix adds the dot
// itself.
const QString kLayoutSuffix = QStringLiteral("grd");

QString layoutFilter()
{
    return QStringLiteral("GridOption (*.grd)");
}

// What the window is told when a layout does not load: the file and the text
// of a layout fault's key, else the system's own reason.
QString layoutNotLoadedText(const QString& path, const QString& error)
{
    // The error is tried first as a language key. An empty result means there is no such key, so
    // the raw text is shown as the reason.
    QString reason = GetLangMessage(error, {}, QStringLiteral("F_Main"));
    if (reason.isEmpty())
        reason = error;
    const QString text = GetLangMessage(QStringLiteral("GridLayoutNotLoaded"), {QDir::toNativeSeparators(path), reason},
                                        QStringLiteral("F_Main"));
    return text.isEmpty() ? reason : text;
}

// A layout name always ends in ".grd", so that the open dialog lists it.
QString withLayoutSuffix(const QString& path)
{
    // The comparison ignores case: "cave.GRD" stays as it is, "cave" becomes "cave.grd", and
    // "cave.grd.bak" becomes "cave.grd.bak.grd".
    if (path.endsWith(QLatin1Char('.') + kLayoutSuffix, Qt::CaseInsensitive))
        return path;
    return path + QLatin1Char('.') + kLayoutSuffix;
}

// The print localisation is connected only while the preview is up.
class ConnectedWhileAlive {
  public:
    // A null locale is allowed, and then nothing is switched. Copying is deleted so that exactly
    // one object disconnects the locale.
    explicit ConnectedWhileAlive(printlocale::TLingwerkPrintSys3* locale) : m_locale(locale)
    {
        if (m_locale)
            m_locale->SetConnected(true);
    }
    ~ConnectedWhileAlive()
    {
        if (m_locale)
            m_locale->SetConnected(false);
    }
    ConnectedWhileAlive(const ConnectedWhileAlive&) = delete;
    ConnectedWhileAlive& operator=(const ConnectedWhileAlive&) = delete;

  private:
    printlocale::TLingwerkPrintSys3* m_locale;
};

} // namespace

LayoutsAndExports::LayoutsAndExports(MainWindowHost& window, QMenu& gridMenu,
                                     printlocale::TLingwerkPrintSys3* printLocale)
    : m_window(window), m_gridMenu(gridMenu), m_printLocale(printLocale)
{
}

QString LayoutsAndExports::recentFilePath() const
{
    // The file name is appended with no separator, so dataFolder must end in one.
    return globals().dataFolder + kRecentFile;
}

QString LayoutsAndExports::dialogFolder() const
{
    // Gives the folder of the last layout opened or picked from the recent list, else the data
    // folder.
    return m_dialogFile.isEmpty() ? globals().dataFolder : QFileInfo(m_dialogFile).absolutePath();
}

void LayoutsAndExports::A_SaveGridExecute()
{
    // Only loading and the recent list set m_dialogFile, so the save dialog starts on the last
    // opened layout.
    QFileDialog dialog(m_window.widget(), QString(), m_dialogFile.isEmpty() ? globals().dataFolder : m_dialogFile,
                       layoutFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds the suffix to a name typed without one before it asks about overwriting.
    dialog.setDefaultSuffix(kLayoutSuffix);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        saveGridTo(dialog.selectedFiles().constFirst());
}

void LayoutsAndExports::saveGridTo(const QString& path)
{
    const QString chosen = QFileInfo(path).absoluteFilePath();
    const QString full = withLayoutSuffix(chosen);
    // The dialog asked about the name as chosen, not about the file the suffix leads to.
    if (full != chosen && QFileInfo::exists(full) &&
        AskLangQuestion(QStringLiteral("GridLayoutExists"), {full}, QStringLiteral("F_Main")) != ui::IDYES)
        return;
    // A failed write is shown and stops here, so the recent list, the state and the last-grid
    // setting keep the previous layout.
    if (const ui::OpResult saved = m_window.grid()->saveLayoutToFile(full); !saved) {
        ui::showFileNotWritten(full, saved.error());
        return;
    }
    PushRecentGrid(full);
    m_window.state().currentLayoutFile = full;
    settings::SetLastGridName(full);
}

void LayoutsAndExports::A_LoadGridExecute()
{
    const QString chosen = QFileDialog::getOpenFileName(m_window.widget(), QString(), dialogFolder(), layoutFilter());
    if (chosen.isEmpty())
        return;
    // Set before loading, so the next open dialog starts here even when this layout fails.
    m_dialogFile = chosen;
    loadGridFrom(chosen);
}

void LayoutsAndExports::loadGridFrom(const QString& path)
{
    // A layout that does not load is not remembered: the next start does not repeat the error.
    if (const ui::OpResult restored = m_window.grid()->restoreLayoutFromFile(path); !restored) {
        m_window.reportError(layoutNotLoadedText(path, restored.error()));
        return;
    }
    m_window.state().currentLayoutFile = path;
    settings::SetLastGridName(path);
}

void LayoutsAndExports::A_UseLastSavedGridExecute()
{
    MainWindowState& state = m_window.state();
    // The check state is read after the toggle, so the value stored is the new check state.
    state.useSavedGrid = m_window.actions().A_UseLastSavedGrid->isChecked();
    settings::SetUseSavedGrid(state.useSavedGrid);
}

void LayoutsAndExports::restoreSavedGrid()
{
    MainWindowState& state = m_window.state();
    state.useSavedGrid = settings::GetUseSavedGrid();
    if (!state.useSavedGrid)
        return;
    state.currentLayoutFile = settings::GetLastGridName();
    if (state.currentLayoutFile.isEmpty()) {
        // There are three outcomes: no stored name gives an error box, an existing file is
        // restored, and a name with no file behind it gets a plain message. The state holds that
        // name in each case.
        ShowLangMessage(ui::mb::IconError, QStringLiteral("SavedGridNoneSaved"), {}, QStringLiteral("F_Main"));
    } else if (QFileInfo(state.currentLayoutFile).isFile()) {
        if (const ui::OpResult restored = m_window.grid()->restoreLayoutFromFile(state.currentLayoutFile); !restored)
            m_window.reportError(layoutNotLoadedText(state.currentLayoutFile, restored.error()));
    } else {
        ShowLangMessage(0, QStringLiteral("SavedGridFileMissing"), {state.currentLayoutFile}, QStringLiteral("F_Main"));
    }
}

// --- the recent list -----------------------------------------------------------

void LayoutsAndExports::PushRecentGrid(const QString& path)
{
    // A failed write of the recent file is reported, but the menu is still rebuilt from what the
    // file holds.
    if (const Status pushed = RecentGrids(recentFilePath()).push(path); !pushed)
        ui::showFileNotWritten(recentFilePath(), pushed.error());
    BuildRecentGridMenu();
}

void LayoutsAndExports::BuildRecentGridMenu()
{
    const RecentGrids recent(recentFilePath());
    // Without the recent file the menu is left exactly as it is, old entries included.
    if (!recent.exists())
        return;
    // Deleting the actions and the separator also removes them from the menu, so each rebuild
    // starts with no recent entries.
    qDeleteAll(m_recentActions);
    m_recentActions.clear();
    delete m_recentSeparator;
    m_recentSeparator = nullptr;
    const QStringList paths = recent.entries();
    if (paths.isEmpty())
        return;
    m_recentSeparator = m_gridMenu.addSeparator();
    for (const QString& path : paths) {
        QAction* entry = m_gridMenu.addAction(RecentGrids::menuCaption(path));
        entry->setData(path);
        // The path is captured by value. The window widget as context ends the connection with the
        // window, and this object must live as long as the actions do.
        QObject::connect(entry, &QAction::triggered, m_window.widget(), [this, path] { OpenRecentGrid(path); });
        m_recentActions << entry;
    }
}

void LayoutsAndExports::OpenRecentGrid(const QString& storedPath)
{
    const QString path = storedPath.trimmed();
    if (!QFileInfo(path).isFile()) {
        ShowLangMessage(ui::mb::IconError, QStringLiteral("CanNotFindFile"), {path}, QStringLiteral("F_Main"));
        return;
    }
    m_dialogFile = path;
    if (const ui::OpResult restored = m_window.grid()->restoreLayoutFromFile(path); !restored) {
        m_window.reportError(layoutNotLoadedText(path, restored.error()));
        return;
    }
    // Unlike loadGridFrom, neither the last-grid setting nor the recent order changes here.
    m_window.state().currentLayoutFile = path;
}

// --- exports and printing --------------------------------------------------------

void LayoutsAndExports::exportGrid(const ui::GridExporter& exporter, const QString& fileName)
{
    // A plain concatenation with the data folder and a fixed name, so each export of one kind
    // replaces the previous file.
    const QString path = globals().dataFolder + fileName;
    // The data is taken on this thread before the work starts, so the writer never reads the grid
    // itself.
    const ui::GridExportData data = m_window.grid()->exportData();
    // A large grid takes seconds to write: the windows keep painting, and
    // Cancel keeps the file as it was.
    ui::OpResult written;
    // A cancelled wait ends in ui::WorkCancelled, which is caught below and returns before any
    // message or file check.
    try {
        ui::LongWork work(GetLangText(QStringLiteral("WritingFile"), QStringLiteral("F_Wait")).arg(path),
                          m_window.widget(), GetLangText(QStringLiteral("Cancel")));
        // written is set beside the window's thread and read only after runBeside returns. The
        // exporter gets stop to watch.
        work.runBeside([&](const std::atomic<bool>& stop) { written = exporter.writeFile(data, path, &stop); });
    } catch (const ui::WorkCancelled&) {
        return;
    }
    if (!written) {
        ui::showFileNotWritten(path, written.error());
        return;
    }
    // The file lands in the data folder, which the user may not know: say where, opened or not.
    if (win::openLocalFile(path))
        ShowLangMessage(ui::mb::IconInformation, QStringLiteral("ExportWritten"), {path}, QStringLiteral("F_Main"));
    else
        ShowLangMessage(ui::mb::IconError, QStringLiteral("ExportNotOpened"), {path}, QStringLiteral("F_Main"));
}

void LayoutsAndExports::A_Export_ExcelExecute()
{
    exportGrid(ui::XlsxGridExporter(), QStringLiteral("exportation.xlsx"));
}

void LayoutsAndExports::A_Export_HTMLExecute()
{
    exportGrid(ui::HtmlGridExporter(), QStringLiteral("exportation.html"));
}

void LayoutsAndExports::A_Export_XMLExecute()
{
    exportGrid(ui::XmlGridExporter(), QStringLiteral("exportation.xml"));
}

void LayoutsAndExports::A_PrintCurrentGridExecute()
{
    ui::DataGrid* grid = m_window.grid();
    {
        // The inner scope closes the preview and disconnects the localisation before the grid gets
        // its focus back.
        const ConnectedWhileAlive connected(m_printLocale);
        ui::GridPrintSettings page;
        page.title = GetLangText(QStringLiteral("PrintCellarBook"));
        page.orientation = QPageLayout::Landscape;
        // When the columns need several pages side by side, each names its wines.
        page.keyColumns = {wine::kKeyField, wine::kWineryColumn};
        // The export data carries the page title, and exec runs the preview modally.
        ui::GridPrintPreview preview(grid->exportData(page.title), page, ui::PrintTexts(), m_window.widget());
        preview.setObjectName(QStringLiteral("GridPrintPreview"));
        preview.setGeometry(m_window.widget()->geometry());
        preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
        preview.exec();
    }
    grid->setFocus();
}

} // namespace cave::shell
