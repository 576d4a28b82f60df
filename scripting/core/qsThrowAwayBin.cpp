// Temporary values of the running statement.
#include "qsThrowAwayBin.h"

#include "qsClass.h"

#include <algorithm>

namespace cave::qs {

TqsThrowAwayBin::~TqsThrowAwayBin()
{
    Clear();
}

void TqsThrowAwayBin::Add(TqsValue* value)
{
    // A value already in this bin is not added twice. A value in another bin is first taken out of
    // that bin, without being deleted.
    if (!value || (value->m_inBin && value->m_bin == this))
        return;
    if (value->m_inBin && value->m_bin)
        value->m_bin->Remove(value);
    value->m_bin = this;
    value->m_inBin = true;
    m_items.push_back(value);
}

void TqsThrowAwayBin::Remove(TqsValue* value)
{
    // Temporaries usually leave from the top: search backwards.
    auto it = std::find(m_items.rbegin(), m_items.rend(), value);
    if (it == m_items.rend())
        return;
    // Remove only unlinks the value: it is not deleted and counts as in no bin afterwards.
    m_items.erase(std::next(it).base());
    value->m_inBin = false;
}

void TqsThrowAwayBin::freeFrom(int mark)
{
    // A negative mark frees everything. Items are freed from the top: with five items and mark 2,
    // items 4, 3 and 2 are deleted in that order.
    mark = std::max(mark, 0);
    while (int(m_items.size()) > mark) {
        TqsValue* value = m_items.back();
        m_items.pop_back();
        value->m_inBin = false;
        delete value;
    }
}

} // namespace cave::qs
