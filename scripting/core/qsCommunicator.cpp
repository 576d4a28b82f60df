// Symmetric notification links.
#include "qsCommunicator.h"

#include <algorithm>

namespace cave::qs {

TqsCommunicator::~TqsCommunicator()
{
    if (m_links) {
        // Partners drop their link to us on opRemove without calling back.
        SendNotify(this, opRemove);
        m_links.reset();
    }
}

qsizetype TqsCommunicator::Links::find(const TqsCommunicator* other) const
{
    if (!index.isEmpty())
        return index.value(other, -1);
    for (qsizetype i = 0; i < qsizetype(order.size()); ++i) {
        if (order[size_t(i)] == other)
            return i;
    }
    return -1;
}

void TqsCommunicator::Links::add(TqsCommunicator* other)
{
    order.push_back(other);
    ++live;
    if (!index.isEmpty()) {
        index.insert(other, qsizetype(order.size()) - 1);
    } else if (qsizetype(order.size()) > kIndexFrom) {
        for (qsizetype i = 0; i < qsizetype(order.size()); ++i) {
            if (order[size_t(i)])
                index.insert(order[size_t(i)], i);
        }
    }
}

void TqsCommunicator::Links::remove(qsizetype position)
{
    TqsCommunicator* other = order[size_t(position)];
    order[size_t(position)] = nullptr;
    --live;
    if (!index.isEmpty())
        index.remove(other);
    if (qsizetype(order.size()) - live <= std::max(live, kIndexFrom))
        return;
    // Squeeze out the holes.
    std::erase(order, nullptr);
    if (!index.isEmpty()) {
        for (qsizetype i = 0; i < qsizetype(order.size()); ++i)
            index[order[size_t(i)]] = i;
    }
}

bool TqsCommunicator::isLinkedTo(const TqsCommunicator* other) const
{
    return m_links && other && m_links->find(other) >= 0;
}

void TqsCommunicator::AddNotify(TqsCommunicator* other)
{
    if (!other || isLinkedTo(other))
        return;
    if (!m_links)
        m_links = std::make_unique<Links>();
    m_links->add(other);
    other->AddNotify(this);
}

void TqsCommunicator::RemoveNotify(TqsCommunicator* other)
{
    if (!isLinkedTo(other))
        return;
    dropLink(other);
    other->RemoveNotify(this);
}

void TqsCommunicator::dropLink(TqsCommunicator* other)
{
    if (!m_links)
        return;
    const qsizetype position = m_links->find(other);
    if (position >= 0)
        m_links->remove(position);
    if (m_links->live == 0)
        m_links.reset();
}

void TqsCommunicator::SendNotify(TqsCommunicator* communicator, int operation)
{
    // A receiver may unlink itself (or others) while we walk: copy first.
    if (!m_links)
        return;
    const std::vector<TqsCommunicator*> partners = m_links->order;
    for (auto it = partners.rbegin(); it != partners.rend(); ++it) {
        if (*it && isLinkedTo(*it))
            (*it)->Notify(communicator, operation);
    }
}

void TqsCommunicator::Notify(TqsCommunicator* communicator, int operation)
{
    if (m_onNotify && *m_onNotify)
        (*m_onNotify)(this, communicator, operation);
    if (operation == opRemove)
        dropLink(communicator);
}

void TqsCommunicator::setOnNotify(TqsNotifyEvent handler)
{
    if (handler)
        m_onNotify = std::make_unique<TqsNotifyEvent>(std::move(handler));
    else
        m_onNotify.reset();
}

} // namespace cave::qs
