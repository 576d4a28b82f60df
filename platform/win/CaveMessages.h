// The registered window messages, as Qt events. Every module computes the same
// event numbers from one table, so a plug-in and the program understand each other.
#pragma once

#include <QEvent>
#include <QString>

class QObject;

namespace cave::win {

// Order is the registration order; never reorder.
enum class CaveMessage : int {
    AccordPlat = 0,
    AfterActivate,
    AmisClose,
    AccordClose,
    FirstRun,
    ChargerEtiquettes,
    OpenRec,
    FirstRec,
    PreviousRec,
    NextRec,
    LastRec,
    Sys,
    PrintAccord,
    ShowAppellation,
    RefreshData,
    FiltrerMaturite,
    FicheSortie,
};
inline constexpr int kCaveMessageCount = 17;

// "Cave_message_Accord_Plat", ... in registration order.
QString cavemessageName(CaveMessage message);
// The message registered under a name; -1 when the name is unknown.
int registerWindowMessage(const QString& name);
QEvent::Type eventType(CaveMessage message);
bool isCaveMessage(const QEvent* event);

class CaveMessageEvent : public QEvent {
  public:
    CaveMessageEvent(CaveMessage message, qintptr wParam = 0, qintptr lParam = 0);
    CaveMessage message() const { return m_message; }
    qintptr wParam() const { return m_wParam; }
    qintptr lParam() const { return m_lParam; }

  private:
    CaveMessage m_message;
    qintptr m_wParam;
    qintptr m_lParam;
};

// Delivered at once, like SendMessage; false when there is no receiver.
bool sendCaveMessage(QObject* receiver, CaveMessage message, qintptr wParam = 0, qintptr lParam = 0);
// Queued, like PostMessage. The event is allocated, and later deleted, by the
// code of the module that installed the message poster, so a plug-in may post
// to its host and be unloaded before the event is delivered.
void postCaveMessage(QObject* receiver, CaveMessage message, qintptr wParam = 0, qintptr lParam = 0);

// Makes this module the one that allocates posted messages, unless a module
// did so before. Called by every module before it loads a plug-in library,
// so the outermost host, which is never unloaded, owns them. Needs the
// application object; without a poster each module allocates its own.
void installMessagePoster();

} // namespace cave::win
