/*
 * Carries the ribbon commands that hand work to plug-in libraries and reports, then bring the main
 * window up to date. Form plug-ins run on the window, and reports receive a condition from the
 * grid filters. After a plug-in returns, the commands reload the grid, report a failed load, or
 * locate a wine the plug-in answered. The tools commands open another cellar file for this
 * session, show the database path, run the update hook for administrators and open the forum page.
 */
#include "PluginCommands.h"

#include "DM_Objet.h"
#include "DataGrid.h"
#include "DisplayModes.h"
#include "Globals.h"
#include "GridFilters.h"
#include "HostUtils.h"
#include "InitApp.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "MainWindowHost.h"
#include "MessageBox.h"
#include "PluginLaunch.h"
#include "SchemaUpgrade.h"
#include "Settings.h"
#include "ShellOpen.h"
#include "StartupSettings.h"
#include "WineGridColumns.h"

#include <QDate>
#include <QFileDialog>
#include <QFileInfo>

namespace cave::shell {

namespace {

const QString kForumDefault = QStringLiteral("https://forum.corkhaven.example/");

} // namespace

PluginCommands::PluginCommands(MainWindowHost& window, GridFilters& filters, DisplayModes& display)
    : m_window(window), m_filters(filters), m_display(display)
{
}

void PluginCommands::runFormPlugin(const QString& library)
{
    plugin::RunFormDll(m_window.widget(), library);
}

void PluginCommands::runReport(const QString& library, const QString& where, const QString& freeText)
{
    plugin::OpenReportDll(library, where, QString(), freeText);
}

void PluginCommands::A_Print_Wine_ListExecute()
{
    // The two print commands differ only in the library and the flag given to SelectionWhere.
    runReport(QStringLiteral("rep_catalogue.dll"), m_filters.SelectionWhere(false));
}

void PluginCommands::A_Print_CellarBookExecute()
{
    runReport(QStringLiteral("rep_cellarlog.dll"), m_filters.SelectionWhere(true));
}

// The wines whose drinking (or peak) period began by this year.
void PluginCommands::printFromThisYear(const char* startColumn)
{
    // The condition reads "WHERE <current year> >= <column>", so a period starting this year or
    // earlier is included.
    runReport(QStringLiteral("rep_drinknow.dll"), QStringLiteral("WHERE ") +
                                                      QString::number(QDate::currentDate().year()) +
                                                      QStringLiteral(" >= ") + QLatin1String(startColumn));
}

void PluginCommands::OpenWineRecord(int mode)
{
    // Opening or drinking needs a wine: without a focused data row nothing happens.
    const QVariant focused = m_window.focusedWineKey();
    // Mode 1 makes a new wine and needs no focus; the plug-in gets key -1 for it.
    if (mode != 1 && focused.isNull())
        return;
    const int key = mode == 1 ? -1 : focused.toInt();
    const bool lock = m_window.state().lockGridForForms;
    // With lockGridForForms set, the grid stays locked for the whole time the record form is open.
    if (lock)
        m_window.LockGrid();
    const int answer = plugin::OpenWineRecordDll(m_window.widget(), mode, key);
    if (lock)
        m_window.UnlockGrid();
    // An answer of 0 or less means there is nothing to show; a positive answer is a wine key,
    // located after the reload.
    if (answer <= 0)
        return;
    m_window.refreshOrReport();
    m_window.grid()->locate(answer);
}

void PluginCommands::A_ConsommerExecute()
{
    const QVariant stock = m_window.grid()->focusedValue(QStringLiteral("VIN_QTE"));
    // Drinking needs at least one bottle: a null or non-positive VIN_QTE on the focused row does
    // nothing.
    if (stock.isNull() || stock.toInt() <= 0)
        return;
    OpenWineRecord(2);
}

void PluginCommands::A_StockExecute()
{
    const QVariant key = m_window.focusedWineKey();
    // Without a focused wine, or with a key below 1, the stock form opens on key 0 with no winery.
    if (key.isNull() || key.toInt() < 1)
        plugin::OpenStockDll(m_window.widget(), 0, QString(), false);
    else
        plugin::OpenStockDll(m_window.widget(), key.toInt(),
                             m_window.grid()->focusedValue(wine::kWineryColumn).toString(), false);
    // The grid is rebuilt with the filter actions' condition, whatever the stock form did.
    if (const Result<int> loaded = m_window.BuildGridFilter(); !loaded)
        m_window.reportError(loaded.error());
}

// Bottles left the cellar: the grid shows their stock.
void PluginCommands::A_StockOutBarCodeExecute()
{
    runFormPlugin(QStringLiteral("barcodes.dll"));
    m_window.refreshOrReport();
}

// A plug-in that may filter the grid while it is open; afterwards the user
// may go back to the whole grid.
void PluginCommands::runFilteringPlugin(const QString& library, bool MainWindowState::*applied)
{
    // Cleared before the run, so only a filter applied during this run asks the user to reload.
    m_window.state().*applied = false;
    try {
        plugin::RunFormDll(m_window.widget(), library);
    } catch (const std::exception& error) {
        // A failing plug-in is reported and the flow goes on, so the flag is still cleared at the
        // end.
        m_window.reportError(QString::fromLocal8Bit(error.what()));
    }
    if (m_window.state().*applied && AskLangQuestion(QStringLiteral("AskForReloadAllDataInGrid")) == ui::IDYES) {
        m_window.refreshOrReport();
    }
    m_window.state().*applied = false;
}

void PluginCommands::A_EatWithWineExecute()
{
    runFilteringPlugin(QStringLiteral("dishpairing.dll"), &MainWindowState::dishFilterApplied);
}

void PluginCommands::A_MaturiteExecute()
{
    runFilteringPlugin(QStringLiteral("maturite.dll"), &MainWindowState::maturityFilterApplied);
}

void PluginCommands::A_OptionsExecute()
{
    runFormPlugin(QStringLiteral("options.dll"));
    // Settings the plug-in may have saved are read again first; the grid reload, custom column
    // captions and winery style follow them.
    LoadStartupSettings();
    m_window.refreshOrReport();
    m_window.LoadCustomFieldCaptions();
    m_display.ApplyWineryStyle();
}

void PluginCommands::A_ShowSynthesisExecute()
{
    runFormPlugin(QStringLiteral("recap.dll"));
}

void PluginCommands::A_OpenCellarExecute()
{
    const QString chosen = QFileDialog::getOpenFileName(m_window.widget(), QString(), globals().dataFolder,
                                                        QStringLiteral("Cave (*.dat)"));
    if (!chosen.isEmpty())
        OpenCellarFile(chosen);
}

// The settings keep the usual database: only this session uses the file.
// The current cellar changes only once its connection is closed: work that
// cannot be committed keeps the session on it.
void PluginCommands::OpenCellarFile(const QString& path)
{
    if (DM_Objet) {
        // Read before the disconnect; on failure it decides whether this method shows the error,
        // and in any failure the current file stays open.
        const bool guarded = DM_Objet->guarded();
        if (const Status closed = DM_Objet->DisconnectDatabase(); !closed) {
            // A refused commit has been shown by the data module already.
            if (guarded)
                m_window.reportError(closed.error());
            return;
        }
    }
    const QFileInfo file(path);
    Globals& g = globals();
    // For "/data/Home.dat" the folder becomes "/data/" and the file "Home.dat"; the folder keeps
    // its trailing '/'.
    g.dataFolder = file.absolutePath() + QLatin1Char('/');
    g.databaseFileName = file.fileName();
    // The chosen file's schema is brought up to date before the grid reads from it.
    upgrade::UpgradeDatabaseSchema();
    m_window.refreshOrReport();
}

void PluginCommands::A_ShowBDDNameExecute()
{
    ui::plainMessageBox(globals().databasePath(), globals().applicationTitle, ui::mb::Ok, m_window.widget());
}

// The update hook of the start-up checks nothing, so an administrator sees nothing.
void PluginCommands::A_CheckUpdateExecute()
{
    bool admin = false;
    try {
        // A failing rights check is treated as not an administrator, so the error message is
        // shown.
        admin = IsAdmin();
    } catch (...) {
        admin = false;
    }
    if (admin)
        runUpdateHook();
    else
        ShowLangMessage(ui::mb::IconError, QStringLiteral("NotAdminUser"));
}

void PluginCommands::A_GoForumExecute()
{
    // The address comes from GlobalSettings/ForumAddress, or the built-in address when the key is
    // absent; a failed open shows the address in a warning.
    const QString address =
        settings::IniReadString(QStringLiteral("GlobalSettings"), QStringLiteral("ForumAddress"), kForumDefault);
    if (!win::openWebAddress(address))
        ShowLangMessage(ui::mb::IconWarning, QStringLiteral("WebAddressNotOpened"), {address},
                        QStringLiteral("F_Help"));
}

} // namespace cave::shell
