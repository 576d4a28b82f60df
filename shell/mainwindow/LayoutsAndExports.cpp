#include "LayoutsAndExports.h"

#include "DataGrid.h"
#include "F_Main.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "MessageBox.h"
#include "Settings.h"

#include <QAction>
#include <QFileInfo>

namespace cave::shell {

LayoutsAndExports::LayoutsAndExports(TF_Main& window) : m_window(window)
{
    // Saving, loading, exporting and printing the grid are not part of the program yet.
    const MainActions& a = window.actions();
    for (QAction* pending :
         {a.A_SaveGrid, a.A_LoadGrid, a.A_Export_Excel, a.A_Export_HTML, a.A_Export_XML, a.A_PrintCurrentGrid})
        pending->setEnabled(false);
}

void LayoutsAndExports::A_UseLastSavedGridExecute()
{
    MainWindowState& state = m_window.state();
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
        ShowLangMessage(ui::mb::IconError,
                        QStringLiteral("Use last saved grid is checked but no grid was saved! Save a grid now."));
    } else if (QFileInfo(state.currentLayoutFile).isFile()) {
        if (const ui::OpResult restored = m_window.grid()->restoreLayoutFromFile(state.currentLayoutFile); !restored)
            m_window.reportError(restored.error());
    } else {
        ShowLangMessage(0, QStringLiteral("Use last saved grid is checked but the file does not exists:") +
                               QStringLiteral("\r\n") + state.currentLayoutFile);
    }
}

} // namespace cave::shell
