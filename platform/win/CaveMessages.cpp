/*
 * Maps each named message onto one Qt user event type, by its index in a name table, and carries
 * wParam and lParam in a CaveMessageEvent. sendCaveMessage delivers at once with an event on the
 * stack. postCaveMessage queues an event on the heap, and hands that allocation to a poster object
 * when one is installed and lives on the calling thread. The poster is a direct child of the
 * application object, found by its object name, so modules share it without sharing a pointer.
 * installMessagePoster needs the application object, and the first poster installed stays.
 */
#include "CaveMessages.h"

#include <QCoreApplication>
#include <QThread>

#include <array>

namespace cave::win {

namespace {
// Entry i is the name of CaveMessage value i, and both name lookups depend on this order, so a new
// name goes at the same position as its enumerator.
constexpr std::array<const char*, kCaveMessageCount> kNames = {
    "Cave_message_Accord_Plat",      "Cave_message_After_activate",   "Cave_message_Amis_Close",
    "Cave_message_Accord_Close",     "Cave_message_First_Run",        "Cave_message_Charger_Etiquettes",
    "Cave_message_Open_Rec",         "Cave_message_First_Rec",        "Cave_message_Previous_Rec",
    "Cave_message_Next_Rec",         "Cave_message_Last_Rec",         "Cave_message_Sys",
    "Cave_message_Print_Accord",     "Cave_message_Show_Appellation", "Cave_message_Refresh_Data",
    "Cave_message_Filtrer_Maturite", "Cave_message_Fiche_Sortie",
};
// With FicheSortie = 16 the table must hold exactly 17 names, matching kCaveMessageCount.
static_assert(kNames.size() == size_t(CaveMessage::FicheSortie) + 1, "one name per message");

// Message i becomes event type kFirstEvent + i, so any module using this constant computes the
// same numbers.
constexpr int kFirstEvent = QEvent::User + 0x4341; // fixed block of user event numbers
// This type lies one past the last message, so isCaveMessage never takes a post request for a
// message.
constexpr QEvent::Type kPostRequest = QEvent::Type(kFirstEvent + kCaveMessageCount);

const char* const kPosterName = "CaveMessagePoster";

// A request to post a message, sent (not posted) to the poster: it lives on
// the caller's stack and never outlives the call.
class PostRequest : public QEvent {
  public:
    PostRequest(QObject* receiver, CaveMessage message, qintptr wParam, qintptr lParam)
        : QEvent(kPostRequest), receiver(receiver), message(message), wParam(wParam), lParam(lParam)
    {
    }
    QObject* receiver;
    CaveMessage message;
    qintptr wParam;
    qintptr lParam;
};

// Child of the application object; its code is the installing module's.
class MessagePoster : public QObject {
  public:
    explicit MessagePoster(QObject* application) : QObject(application) { setObjectName(QLatin1String(kPosterName)); }

  protected:
    // Only post requests are handled here, and everything else goes to QObject. The queued event
    // is allocated inside this function, so it comes from the poster's module, and Qt deletes it
    // after delivery.
    bool event(QEvent* e) override
    {
        if (e->type() != kPostRequest)
            return QObject::event(e);
        const auto* request = static_cast<const PostRequest*>(e);
        QCoreApplication::postEvent(request->receiver,
                                    new CaveMessageEvent(request->message, request->wParam, request->lParam));
        return true;
    }
};

// Returns null before the application object exists or before any module installed a poster.
QObject* installedPoster()
{
    QCoreApplication* application = QCoreApplication::instance();
    return application ? application->findChild<QObject*>(QLatin1String(kPosterName), Qt::FindDirectChildrenOnly)
                       : nullptr;
}
} // namespace

QString cavemessageName(CaveMessage message)
{
    // The enum value indexes the table directly, so it must be one of the enumerators.
    return QLatin1String(kNames[size_t(message)]);
}

int registerWindowMessage(const QString& name)
{
    // The comparison is exact and case-sensitive, so "Cave_message_First_Run" is entry 4 and gives
    // kFirstEvent + 4.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == QLatin1String(kNames[i]))
            return kFirstEvent + int(i);
    return -1;
}

QEvent::Type eventType(CaveMessage message)
{
    return QEvent::Type(kFirstEvent + int(message));
}

bool isCaveMessage(const QEvent* event)
{
    return event && event->type() >= kFirstEvent && event->type() < kFirstEvent + kCaveMessageCount;
}

CaveMessageEvent::CaveMessageEvent(CaveMessage message, qintptr wParam, qintptr lParam)
    : QEvent(eventType(message)), m_message(message), m_wParam(wParam), m_lParam(lParam)
{
}

bool sendCaveMessage(QObject* receiver, CaveMessage message, qintptr wParam, qintptr lParam)
{
    if (!receiver)
        return false;
    // sendEvent delivers before it returns, so a stack event is enough and nothing is allocated.
    CaveMessageEvent event(message, wParam, lParam);
    QCoreApplication::sendEvent(receiver, &event);
    return true;
}

void postCaveMessage(QObject* receiver, CaveMessage message, qintptr wParam, qintptr lParam)
{
    if (!receiver)
        return;
    QObject* poster = installedPoster();
    // sendEvent to the poster is direct only on the poster's own thread. From any other thread,
    // this module allocates the event itself.
    if (poster && poster->thread() == QThread::currentThread()) {
        PostRequest request(receiver, message, wParam, lParam);
        QCoreApplication::sendEvent(poster, &request);
        return;
    }
    QCoreApplication::postEvent(receiver, new CaveMessageEvent(message, wParam, lParam));
}

void installMessagePoster()
{
    // Does nothing without an application object or when a poster exists. The poster is parented
    // to the application and is deleted with it.
    if (QCoreApplication* application = QCoreApplication::instance(); application && !installedPoster())
        new MessagePoster(application);
}

} // namespace cave::win
