// Symmetric notification links.
#include "qsCommunicator.h"

#include <algorithm>

namespace cave::qs {

TqsCommunicator::~TqsCommunicator()
{
    // Partners drop their link to us on opRemove without calling back.
    if (hasNotifyList())
        SendNotify(this, opRemove);
    // Only the list form owns memory (the Links and its handler); the compact form holds a partner
    // pointer it does not own.
    if (isList())
        delete list();
    m_link = 0;
}

qsizetype TqsCommunicator::Links::find(const TqsCommunicator* other) const
{
    // Once built, the index answers every lookup; remove keeps it in step, so an unlinked pointer
    // gives -1.
    if (!index.isEmpty())
        return index.value(other, -1);
    qsizetype found = -1;
    qsizetype steps = 0;
    // The search runs from the back because partners mostly unlink in reverse order; steps counts
    // the mismatches passed, or the whole size when nothing is found.
    for (qsizetype i = qsizetype(order.size()) - 1; i >= 0; --i, ++steps) {
        if (order[size_t(i)] == other) {
            found = i;
            break;
        }
    }
    // After more than kLongSearch (64) steps the index is built over every live slot, so later
    // finds use the hash; this call still answers from the scan.
    if (steps > kLongSearch) {
        for (qsizetype i = 0; i < qsizetype(order.size()); ++i) {
            if (order[size_t(i)])
                index.insert(order[size_t(i)], i);
        }
    }
    return found;
}

void TqsCommunicator::Links::add(TqsCommunicator* other)
{
    order.push_back(other);
    ++live;
    // Entries are added to the index only once it exists; before that, find scans.
    if (!index.isEmpty())
        index.insert(other, qsizetype(order.size()) - 1);
}

void TqsCommunicator::Links::remove(qsizetype position)
{
    TqsCommunicator* other = order[size_t(position)];
    order[size_t(position)] = nullptr;
    --live;
    if (!index.isEmpty())
        index.remove(other);
    // Trailing holes are dropped at once, so the last slot is always live or the vector is empty.
    while (!order.empty() && !order.back())
        order.pop_back();
    // The holes are squeezed out only when they outnumber both the live links and kIndexFrom (8).
    // For example, 3 live links in 12 slots leave 9 holes, more than 8, so the vector is squeezed;
    // 10 live links in 19 slots leave 9 holes, not more than 10, so they stay.
    if (qsizetype(order.size()) - live <= std::max(live, kIndexFrom))
        return;
    // Squeeze out the holes.
    std::erase(order, nullptr);
    if (!index.isEmpty()) {
        // Erasing shifts the positions, so every index entry is rewritten.
        for (qsizetype i = 0; i < qsizetype(order.size()); ++i)
            index[order[size_t(i)]] = i;
    }
}

int TqsCommunicator::notifyCount() const
{
    if (isList())
        return int(list()->live);
    return m_link ? 1 : 0;
}

bool TqsCommunicator::isLinkedTo(const TqsCommunicator* other) const
{
    if (!other || !m_link)
        return false;
    return isList() ? list()->find(other) >= 0 : single() == other;
}

TqsCommunicator::Links* TqsCommunicator::makeList()
{
    if (isList())
        return list();
    auto* links = new Links;
    // The existing single partner becomes the first entry, which keeps the link order.
    if (TqsCommunicator* partner = single())
        links->add(partner);
    // The low bit tags the word as a list; this relies on Links being aligned so that bit 0 of its
    // address is clear.
    m_link = reinterpret_cast<std::uintptr_t>(links) | 1U;
    return links;
}

// Back to the compact form when the list holds no handler and at most one partner.
void TqsCommunicator::freeListIfUnused()
{
    Links* links = list();
    if (links->onNotify || links->live > 1)
        return;
    TqsCommunicator* partner = nullptr;
    // Here live is at most 1, so the scan finds the one remaining partner, or none.
    for (TqsCommunicator* p : links->order) {
        if (p)
            partner = p;
    }
    delete links;
    m_link = reinterpret_cast<std::uintptr_t>(partner);
}

void TqsCommunicator::addLink(TqsCommunicator* other)
{
    // The first partner is stored in place, without allocating a list.
    if (!m_link)
        m_link = reinterpret_cast<std::uintptr_t>(other);
    else
        makeList()->add(other);
}

void TqsCommunicator::AddNotify(TqsCommunicator* other)
{
    // Linking is done once per pair; a self-link is recorded only on one side.
    if (!other || isLinkedTo(other))
        return;
    addLink(other);
    // Two live objects are linked on both sides or on neither: the other side needs no search.
    if (other != this)
        other->addLink(this);
}

void TqsCommunicator::RemoveNotify(TqsCommunicator* other)
{
    if (!isLinkedTo(other))
        return;
    // Both sides drop their link, which keeps the pair linked on both sides or on neither.
    dropLink(other);
    if (other != this)
        other->dropLink(this);
}

void TqsCommunicator::dropLink(TqsCommunicator* other)
{
    if (!isList()) {
        if (single() == other)
            m_link = 0;
        return;
    }
    Links* links = list();
    const qsizetype position = links->find(other);
    if (position >= 0)
        links->remove(position);
    // After a removal the list may fall back to the compact form.
    freeListIfUnused();
}

void TqsCommunicator::SendNotify(TqsCommunicator* communicator, int operation)
{
    // A receiver may unlink itself (or others) while we walk: copy first.
    if (!isList()) {
        if (TqsCommunicator* partner = single())
            partner->Notify(communicator, operation);
        return;
    }
    // The copy is walked from the back, and isLinkedTo skips partners that an earlier receiver has
    // already unlinked during this walk.
    const std::vector<TqsCommunicator*> partners = list()->order;
    for (auto it = partners.rbegin(); it != partners.rend(); ++it) {
        if (*it && isLinkedTo(*it))
            (*it)->Notify(communicator, operation);
    }
}

void TqsCommunicator::Notify(TqsCommunicator* communicator, int operation)
{
    // The handler sees opRemove before the link is dropped.
    if (isList() && list()->onNotify && *list()->onNotify)
        (*list()->onNotify)(this, communicator, operation);
    // On opRemove only this side drops its link, without calling back into the sender, which is
    // being destroyed.
    if (operation == opRemove)
        dropLink(communicator);
}

void TqsCommunicator::setOnNotify(TqsNotifyEvent handler)
{
    if (handler) {
        // A handler forces the list form, even with one partner or none.
        makeList()->onNotify = std::make_unique<TqsNotifyEvent>(std::move(handler));
    } else if (isList()) {
        list()->onNotify.reset();
        freeListIfUnused();
    }
}

} // namespace cave::qs
