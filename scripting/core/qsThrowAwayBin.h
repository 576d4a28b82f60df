// Temporary values of the running statement; freed when the statement ends.
#pragma once

#include <cstddef>
#include <vector>

namespace cave::qs {

class TqsValue;

class TqsThrowAwayBin {
  public:
    TqsThrowAwayBin() = default;
    TqsThrowAwayBin(const TqsThrowAwayBin&) = delete;
    TqsThrowAwayBin& operator=(const TqsThrowAwayBin&) = delete;
    ~TqsThrowAwayBin();

    void Add(TqsValue* value); // no duplicates; the bin now owns the value
    void Remove(TqsValue* value);
    int GetCount() const { return int(m_items.size()); }
    TqsValue* GetItemForIndex(int index) const { return m_items[size_t(index)]; }
    void Clear() { clearTo(0); }
    // Frees the items added after the first `mark` ones (nested runs keep their callers' items).
    void clearTo(int mark)
    {
        if (int(m_items.size()) > mark)
            freeFrom(mark);
    }

  private:
    void freeFrom(int mark);

    std::vector<TqsValue*> m_items;
};

} // namespace cave::qs
