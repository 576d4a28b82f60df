// The maintenance commands of the main window: integrity check, stock
// recalculation, automatic stars, sample removal and the data-folder warning.
#include "F_Main.h"

#include "AutoStars.h"
#include "DM_Objet.h"
#include "DataGrid.h"
#include "DataModuleSession.h"
#include "DatabaseIntegrity.h"
#include "Globals.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "MessageBox.h"
#include "SampleData.h"
#include "Settings.h"
#include "StockRecalc.h"
#include "TDM_Main.h"
#include "TF_DataPath.h"
#include "TF_Wait.h"

#include <QAction>

namespace cave::shell {

namespace {

// The box is top-most and system-modal, so it stays above the wait window and other windows.
void showError(QWidget* owner, const QString& text)
{
    ui::plainMessageBox(text, QStringLiteral("Error"), ui::mb::IconError | ui::mb::TopMost | ui::mb::SystemModal,
                        owner);
}

// Runs its function when the scope ends, also on an exception.
struct AtExit {
    std::function<void()> run;
    ~AtExit() { run(); }
};

} // namespace

void TF_Main::connectMaintenance()
{
    const MainActions& a = m_actions;
    // Connects an action's triggered signal to a member handler; the member pointer is captured by
    // value so it outlives this helper.
    const auto on = [this](QAction* action, void (TF_Main::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    on(a.A_CheckDB, &TF_Main::A_CheckDBExecute);
    on(a.A_Recalc_Stock, &TF_Main::A_Recalc_StockExecute);
    on(a.A_Auto_StarsAll, &TF_Main::A_Auto_StarsAllExecute);
    // Enabled by the first activation: samples left, administrator.
    connect(a.A_DeleteSamples, &QAction::triggered, this, [this] { A_DeleteSamplesExecute(); });
    connect(a.A_SetDatabasePath, &QAction::triggered, this, [this] { A_SetDatabasePathExecute(); });
}

void TF_Main::A_CheckDBExecute()
{
    if (AskLangQuestion(QStringLiteral("ConfirmCheckDatabaseIntegrity"), {}, QStringLiteral("F_Options")) == ui::IDYES)
        integrity::CheckDatabaseIntegrity(false);
}

// The focused key is saved, then controls are disabled and the grid locked. The AtExit undoes both
// in reverse order even when work throws a DataError, which the callers catch. work receives a
// step callback that advances the wait window once per item in 1..count. The saved key is returned
// for restoreGridPosition after the refresh.
QVariant TF_Main::runBulk(int count, const std::function<void(const std::function<void()>&)>& work)
{
    const QVariant position = DBGrid->focusedKey();
    memdata::MemData& cellar = m_dataModule->MD_Cave;
    cellar.disableControls();
    LockGrid();
    const AtExit unlock{[this, &cellar] {
        UnlockGrid();
        cellar.enableControls();
    }};
    // Declared after the unlock guard, so it is destroyed first: the wait window closes before the
    // grid is unlocked.
    ui::TF_Wait wait(GetLangText(QStringLiteral("PleaseWait"), QStringLiteral("F_Wait")), this);
    wait.setRange(1, count);
    wait.showCentred();
    work([&wait] { wait.step(); });
    return position;
}

void TF_Main::restoreGridPosition(const QVariant& key)
{
    // If the wine is no longer in the grid, locate's failure is ignored and the focus stays where
    // the reload put it.
    if (!key.isNull())
        DBGrid->locate(key);
}

void TF_Main::A_Recalc_StockExecute()
{
    RecalcAllStocks(true);
}

void TF_Main::RecalcAllStocks(bool confirm)
{
    // With confirm false no question is asked; a missing DM_Objet returns silently.
    if ((confirm && AskLangQuestion(QStringLiteral("ConfirmRecalcStock")) != ui::IDYES) || !DM_Objet)
        return;
    QVariant position;
    try {
        // The session covers reading the keys and the recalculation, and ends with the try block
        // before the grid is refreshed.
        integrity::DataModuleSession session(*DM_Objet);
        const Result<QList<int>> keys = integrity::wineKeys(*DM_Objet);
        if (!keys) {
            showError(this, keys.error());
            return;
        }
        position = runBulk(int(keys.value().size()), [this, &keys](const std::function<void()>& step) {
            integrity::RecalcStocks(*m_dataModule, keys.value(), step);
        });
    } catch (const DataError& error) {
        showError(this, error.message());
        return;
    }
    // During the first start the grid is neither reloaded nor repositioned.
    if (settings::GetFirstStart())
        return;
    refreshOrReport();
    restoreGridPosition(position);
}

void TF_Main::A_Auto_StarsAllExecute()
{
    AutoStarsAll();
}

void TF_Main::AutoStarsAll()
{
    // The answer chooses between overwriting all scores and the narrower run; a No still runs,
    // with all set to false.
    const bool all = AskLangQuestion(QStringLiteral("ConfirmOverWriteAllNotation")) == ui::IDYES;
    if (!DM_Objet)
        return;
    memdata::MemData& cellar = m_dataModule->MD_Cave;
    Result<int> scored = Result<int>::success(0);
    QVariant position;
    try {
        integrity::DataModuleSession session(*DM_Objet);
        // The wait window counts the grid's records, or 0 when MD_Cave is not active.
        position = runBulk(cellar.isActive() ? cellar.recordCount() : 0, [&](const std::function<void()>& step) {
            scored = integrity::AutoStarsAll(*m_dataModule, *DM_Objet, all, step);
        });
    } catch (const DataError& error) {
        scored = Result<int>::failure(error.message());
    }
    if (!scored) {
        // Nothing was stored: show the stored scores again.
        showError(this, scored.error());
        refreshOrReport();
    }
    // On success the grid is not reloaded, only repositioned.
    restoreGridPosition(position);
}

void TF_Main::A_DeleteSamplesExecute()
{
    if (AskLangQuestion(QStringLiteral("DeleteSamplesData")) == ui::IDYES)
        DeleteSampleData();
}

void TF_Main::DeleteSampleData()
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
        showError(this, removed.error());
        return;
    }
    // With no sample removed, a message is shown and the action stays enabled.
    if (removed.value() == 0) {
        ShowLangMessage(0, QStringLiteral("NoSamples"), {}, QStringLiteral("F_Main"));
        return;
    }
    // Once samples are gone, the action is disabled, the database is checked and the grid
    // reloaded.
    m_actions.A_DeleteSamples->setEnabled(false);
    integrity::CheckDatabaseIntegrity(false);
    refreshOrReport();
}

void TF_Main::A_SetDatabasePathExecute()
{
    TF_DataPath dialog(globals().dataFolder, this);
    dialog.exec();
}

} // namespace cave::shell
