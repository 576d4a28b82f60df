// Symmetric notification links: partners learn when an object goes away.
#pragma once

#include <QByteArray>

#include <functional>
#include <memory>
#include <vector>

namespace cave::qs {

// Notification operations acted upon by the engine.
enum TqsOperation : int {
    opRemove = 0,        // the sender is being removed
    opRename = 3,        // the sender was given a new name
    opSourceChanged = 6, // a program's source changed
    opValueChanged = 7,  // a value was set
};

class TqsCommunicator;
using TqsNotifyEvent = std::function<void(TqsCommunicator* sender, TqsCommunicator* communicator, int operation)>;

class TqsCommunicator {
public:
    TqsCommunicator() = default;
    TqsCommunicator(const TqsCommunicator&) = delete;
    TqsCommunicator& operator=(const TqsCommunicator&) = delete;
    // Sends opRemove to every partner. Partners may only compare the pointer they receive.
    virtual ~TqsCommunicator();

    void AddNotify(TqsCommunicator* other);
    void RemoveNotify(TqsCommunicator* other);
    // Notify on every partner, last linked first.
    void SendNotify(TqsCommunicator* communicator, int operation);
    virtual void Notify(TqsCommunicator* communicator, int operation);

    void setOnNotify(TqsNotifyEvent handler);
    bool hasNotifyList() const { return m_links != nullptr; }
    int notifyCount() const { return m_links ? int(m_links->size()) : 0; }
    bool isLinkedTo(const TqsCommunicator* other) const;

private:
    void dropLink(TqsCommunicator* other);

    std::unique_ptr<std::vector<TqsCommunicator*>> m_links; // created on the first link
    std::unique_ptr<TqsNotifyEvent> m_onNotify;
};

} // namespace cave::qs
