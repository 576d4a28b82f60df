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

bool TqsCommunicator::isLinkedTo(const TqsCommunicator* other) const
{
    return m_links && std::find(m_links->begin(), m_links->end(), other) != m_links->end();
}

void TqsCommunicator::AddNotify(TqsCommunicator* other)
{
    if (!other || isLinkedTo(other))
        return;
    if (!m_links)
        m_links = std::make_unique<std::vector<TqsCommunicator*>>();
    m_links->push_back(other);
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
    auto it = std::find(m_links->begin(), m_links->end(), other);
    if (it != m_links->end())
        m_links->erase(it);
    if (m_links->empty())
        m_links.reset();
}

void TqsCommunicator::SendNotify(TqsCommunicator* communicator, int operation)
{
    // A receiver may unlink itself (or others) while we walk: copy first.
    if (!m_links)
        return;
    const std::vector<TqsCommunicator*> partners = *m_links;
    for (auto it = partners.rbegin(); it != partners.rend(); ++it) {
        if (isLinkedTo(*it))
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
