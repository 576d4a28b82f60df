// Symmetric notification links: partners learn when an object goes away.
#pragma once

#include <QByteArray>
#include <QHash>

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
    int notifyCount() const { return m_links ? int(m_links->live) : 0; }
    bool isLinkedTo(const TqsCommunicator* other) const;

  private:
    // The linked partners in link order. Many expressions may link to one variable, so past a
    // few links an index by pointer keeps every operation constant in time; removed links
    // leave holes (nullptr) that are squeezed out when they outnumber the live ones.
    struct Links {
        std::vector<TqsCommunicator*> order;
        QHash<const TqsCommunicator*, qsizetype> index; // built past kIndexFrom links
        qsizetype live = 0;
        static constexpr qsizetype kIndexFrom = 8;

        qsizetype find(const TqsCommunicator* other) const;
        void add(TqsCommunicator* other);
        void remove(qsizetype position);
    };
    void dropLink(TqsCommunicator* other);

    std::unique_ptr<Links> m_links; // created on the first link
    std::unique_ptr<TqsNotifyEvent> m_onNotify;
};

} // namespace cave::qs
