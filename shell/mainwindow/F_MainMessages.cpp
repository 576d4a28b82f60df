// The registered messages the main window answers: from the wine record
// (navigation), the side windows (closed), the plug-ins (filters, printing)
// and itself (posted steps of the first activation).
#include "F_Main.h"

#include "CaveMessages.h"
#include "DataGrid.h"
#include "DisplayModes.h"
#include "GridFilters.h"
#include "PluginCommands.h"
#include "SideWindows.h"

namespace cave::shell {

bool TF_Main::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    if (!win::isCaveMessage(event))
        return handled;
    DefaultHandler(*static_cast<const win::CaveMessageEvent*>(event));
    return true;
}

// Moves the grid unless it is already at the end the move goes towards,
// then shows the focused wine in the open wine record.
void TF_Main::navigateRecord(void (TF_Main::*move)(), bool atEnd)
{
    if (atEnd)
        return;
    (this->*move)();
    gotoFocusedRecord();
}

void TF_Main::DefaultHandler(const win::CaveMessageEvent& message)
{
    using win::CaveMessage;
    switch (message.message()) {
    case CaveMessage::ChargerEtiquettes:
        if (m_state.showLabels)
            m_display->LoadLabelThumbnails();
        break;
    case CaveMessage::AccordClose:
        m_sideWindows->OnPairingClosed();
        break;
    case CaveMessage::AmisClose:
        m_sideWindows->OnFriendsClosed();
        break;
    case CaveMessage::AfterActivate:
        m_commands->A_ShowSynthesisExecute();
        break;
    case CaveMessage::FirstRun:
        RunFirstStart();
        break;
    case CaveMessage::Sys:
        // Every dish key filters, the first dish's (1) too.
        if (message.wParam() > 0)
            m_filters->ApplyDishFilter(int(message.wParam()));
        break;
    case CaveMessage::PreviousRec:
        navigateRecord(&TF_Main::A_PreviousRecExecute, DBGrid->isFirst());
        break;
    case CaveMessage::NextRec:
        navigateRecord(&TF_Main::A_NextRecExecute, DBGrid->isLast());
        break;
    case CaveMessage::FirstRec:
        navigateRecord(&TF_Main::A_FirstRecExecute, DBGrid->isFirst());
        break;
    case CaveMessage::LastRec:
        navigateRecord(&TF_Main::A_LastRecExecute, DBGrid->isLast());
        break;
    case CaveMessage::PrintAccord:
        if (DBGrid->recordCount() > 0)
            m_commands->A_Print_Wine_ListExecute();
        break;
    case CaveMessage::FiltrerMaturite:
        m_filters->ApplyMaturityFilter(int(message.wParam()));
        break;
    default:
        break;
    }
}

} // namespace cave::shell
