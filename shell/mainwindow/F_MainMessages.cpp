// The registered messages the main window answers: from the wine record
// (navigation), the side windows (closed), the plug-ins (filters, printing)
// and itself (posted steps of the first activation).
#include "F_Main.h"

#include "CaveMessages.h"
#include "DataGrid.h"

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
            LoadLabelThumbnails();
        break;
    case CaveMessage::AccordClose:
        OnPairingClosed();
        break;
    case CaveMessage::AmisClose:
        OnFriendsClosed();
        break;
    case CaveMessage::AfterActivate:
        A_ShowSynthesisExecute();
        break;
    case CaveMessage::FirstRun:
        RunFirstStart();
        break;
    case CaveMessage::Sys:
        if (message.wParam() > 1)
            ApplyDishFilter(int(message.wParam()));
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
            A_Print_Wine_ListExecute();
        break;
    case CaveMessage::FiltrerMaturite:
        ApplyMaturityFilter(int(message.wParam()));
        break;
    default:
        break;
    }
}

} // namespace cave::shell
