// Symmetric notification links: partners learn when an object goes away.
#pragma once

#include <QByteArray>
#include <QHash>

#include <cstdint>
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
    bool hasNotifyList() const { return m_link != 0 && (!isList() || list()->live > 0); }
    int notifyCount() const;
    bool isLinkedTo(const TqsCommunicator* other) const;

  private:
    // The linked partners in link order. Many expressions may link to one variable; they mostly
    // unlink in reverse order, so a search from the back is short. A search that grows long
    // builds an index by pointer, which then keeps every operation constant in time. Removed
    // links leave holes (nullptr) that are squeezed out when they outnumber the live ones.
    struct Links {
        std::vector<TqsCommunicator*> order;
        mutable QHash<const TqsCommunicator*, qsizetype> index; // built by a long search
        qsizetype live = 0;
        std::unique_ptr<TqsNotifyEvent> onNotify;
        static constexpr qsizetype kIndexFrom = 8;
        static constexpr qsizetype kLongSearch = 64;

        qsizetype find(const TqsCommunicator* other) const;
        void add(TqsCommunicator* other);
        void remove(qsizetype position);
    };
    void dropLink(TqsCommunicator* other);
    void addLink(TqsCommunicator* other);
    // Most nodes have one partner at most: it is held in place, without a list. m_link is 0,
    // that partner, or a Links (low bit set) once a second partner or a handler comes.
    bool isList() const { return (m_link & 1U) != 0; }
    Links* list() const { return reinterpret_cast<Links*>(m_link & ~std::uintptr_t(1)); }
    TqsCommunicator* single() const { return isList() ? nullptr : reinterpret_cast<TqsCommunicator*>(m_link); }
    Links* makeList();
    void freeListIfUnused();

    std::uintptr_t m_link = 0;
};

} // namespace cave::qs
