/*
 * Runs the ribbon's maintenance commands over the cellar database through the host window. Each
 * data command opens a data-module session, catches DataError and shows it in a top-most error
 * box. The long commands go through runBulk, which disables the cellar's controls, locks the grid,
 * shows stepped progress, and undoes both when the work ends or throws. Afterwards the grid is
 * reloaded where data changed, and the row that was focused before is found again by its key.
 * enableCommands sets which commands are available from the sample count and the user's rights.
 */
#include "MaintenanceCommands.h"

#include "AutoStars.h"
#include "DM_Objet.h"
#include "DataGrid.h"
#include "DataModuleSession.h"
#include "Globals.h"
#include "HostUtils.h"
#include "IntegrityWithWait.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "LongWork.h"
#include "MainActions.h"
#include "MainWindowHost.h"
#include "MessageBox.h"
#include "SampleData.h"
#include "Settings.h"
#include "StockRecalc.h"
#include "TDM_Main.h"
#include "TF_DataPath.h"

#include <QAction>
#include <QDebug>

namespace cave::shell {

namespace {

void showError(QWidget* owner, const QString& text)
{
    ui::plainMessageBox(text, QStringLiteral("Error"), ui::mb::IconError | ui::mb::TopMost | ui::mb::SystemModal,
                        owner);
}

// Runs its function when the scope ends, also on an exception.
struct AtExit {
    // The destructor calls `run` unconditionally, so it must always hold a callable.
    std::function<void()> run;
    ~AtExit() { run(); }
};

} // namespace

MaintenanceCommands::MaintenanceCommands(MainWindowHost& window) : m_window(window)
{
}

void MaintenanceCommands::A_CheckDBExecute()
{
    if (AskLangQuestion(QStringLiteral("ConfirmCheckDatabaseIntegrity"), {}, QStringLiteral("F_Options")) == ui::IDYES)
        checkIntegrityWithWait(false, m_window.widget());
}

QVariant MaintenanceCommands::runBulk(int count, const std::function<void(const std::function<void()>&)>& work)
{
    // The key is taken before the grid is locked and changed, so the caller can move back to the
    // same row afterwards.
    const QVariant position = m_window.grid()->focusedKey();
    memdata::MemData& cellar = m_window.dataModule()->MD_Cave;
    cellar.disableControls();
    m_window.LockGrid();
    // Undone in reverse order of setup: the grid is unlocked first, then the cellar's controls are
    // enabled. This also happens when `work` throws, before the exception reaches the caller's
    // catch.
    const AtExit unlock{[this, &cellar] {
        m_window.UnlockGrid();
        cellar.enableControls();
    }};
    // The windows keep painting; the wait window shows once it lasts.
    ui::LongWork wait(GetLangText(QStringLiteral("PleaseWait"), QStringLiteral("F_Wait")), m_window.widget());
    int done = 0;
    // Each call of the step function advances the bar: with count 3 the bar shows 1 of 3, 2 of 3,
    // then 3 of 3.
    work([&wait, &done, count] { wait.step(++done, count); });
    return position;
}

void MaintenanceCommands::restoreGridPosition(const QVariant& key)
{
    if (!key.isNull())
        m_window.grid()->locate(key);
}

void MaintenanceCommands::A_Recalc_StockExecute()
{
    RecalcAllStocks(true);
}

void MaintenanceCommands::RecalcAllStocks(bool confirm)
{
    // Declining the question, or having no object data module, ends here without touching the
    // grid.
    if ((confirm && AskLangQuestion(QStringLiteral("ConfirmRecalcStock")) != ui::IDYES) || !DM_Objet)
        return;
    QVariant position;
    try {
        integrity::DataModuleSession session(*DM_Objet);
        const Result<QList<int>> keys = integrity::wineKeys(*DM_Objet);
        if (!keys) {
            showError(m_window.widget(), keys.error());
            return;
        }
        // The bar has one step per wine key; a DataError thrown by the recount is caught below,
        // after runBulk has already unlocked the grid.
        position = runBulk(int(keys.value().size()), [this, &keys](const std::function<void()>& step) {
            integrity::RecalcStocks(*m_window.dataModule(), keys.value(), step);
        });
    } catch (const DataError& error) {
        showError(m_window.widget(), error.message());
        return;
    }
    // On first start the stocks are recounted, but the grid is neither reloaded nor moved.
    if (settings::GetFirstStart())
        return;
    m_window.refreshOrReport();
    restoreGridPosition(position);
}

void MaintenanceCommands::A_Auto_StarsAllExecute()
{
    AutoStarsAll();
}

void MaintenanceCommands::AutoStarsAll()
{
    // The answer only chooses the `all` flag; a No still runs the scoring, with `all` false.
    const bool all = AskLangQuestion(QStringLiteral("ConfirmOverWriteAllNotation")) == ui::IDYES;
    if (!DM_Objet)
        return;
    memdata::MemData& cellar = m_window.dataModule()->MD_Cave;
    Result<int> scored = Result<int>::success(0);
    QVariant position;
    try {
        integrity::DataModuleSession session(*DM_Objet);
        // With the cellar table inactive, the bar gets zero steps.
        position = runBulk(cellar.isActive() ? cellar.recordCount() : 0, [&](const std::function<void()>& step) {
            scored = integrity::AutoStarsAll(*m_window.dataModule(), *DM_Objet, all, step);
        });
    } catch (const DataError& error) {
        scored = Result<int>::failure(error.message());
    }
    if (!scored) {
        // Nothing was stored: show the stored scores again.
        showError(m_window.widget(), scored.error());
        m_window.refreshOrReport();
    }
    restoreGridPosition(position);
}

void MaintenanceCommands::A_DeleteSamplesExecute()
{
    if (AskLangQuestion(QStringLiteral("DeleteSamplesData")) == ui::IDYES)
        DeleteSampleData();
}

void MaintenanceCommands::DeleteSampleData()
{
    if (!DM_Objet)
        return;
    Result<int> removed = Result<int>::success(0);
    try {
        integrity::DataModuleSession session(*DM_Objet);
        removed = integrity::DeleteSampleData(*DM_Objet);
    } catch (const DataError& error) {
        removed = Result<int>::failure(error.message());
    }
    if (!removed) {
        showError(m_window.widget(), removed.error());
        return;
    }
    // Zero rows removed means no samples were present: the user is told and nothing else changes.
    if (removed.value() == 0) {
        ShowLangMessage(0, QStringLiteral("NoSamples"), {}, QStringLiteral("F_Main"));
        return;
    }
    // Once the samples are gone, the command is switched off, then integrity is checked and the
    // grid reloaded.
    m_window.actions().A_DeleteSamples->setEnabled(false);
    checkIntegrityWithWait(false, m_window.widget());
    m_window.refreshOrReport();
}

void MaintenanceCommands::A_SetDatabasePathExecute()
{
    TF_DataPath dialog(globals().dataFolder, m_window.widget());
    dialog.exec();
}

void MaintenanceCommands::enableCommands()
{
    int samples = 0;
    if (DM_Objet) {
        try {
            integrity::DataModuleSession session(*DM_Objet);
            // A null or failed read counts as zero samples, which leaves the removal command
            // disabled.
            samples = DM_Objet->ScalarInt(QStringLiteral("SELECT VIN_DEMO_MAXIDX FROM p_param")).valueOr(0);
        } catch (const DataError& error) {
            qWarning().noquote() << error.message();
        }
    }
    m_window.actions().A_DeleteSamples->setEnabled(samples > 0);
    bool admin = false;
    // Any exception from the rights check counts as not an administrator.
    try {
        admin = IsAdmin();
    } catch (...) {
        admin = false;
    }
    m_window.actions().A_SetDatabasePath->setEnabled(admin);
    m_window.actions().A_CheckUpdate->setEnabled(admin);
}

} // namespace cave::shell
