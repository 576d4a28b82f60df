// A program's variables of one kind found by name.
#pragma once

#include "qsNameKey.h"

#include <QByteArray>
#include <QHash>

#include <vector>

namespace cave::qs {

class TqsVariableValue;

// Answers the first variable of a name in list order. Most programs declare a handful of names
// of each kind: those lists are searched, with no table at all; a long list gets a hash by name
// key, made on the first lookup after a change.
class TqsNameIndex {
  public:
    TqsVariableValue* find(const std::vector<TqsVariableValue*>& list, const QByteArray& name) const;
    // A variable was appended to the list.
    void added(TqsVariableValue* variable);
    // The list changed otherwise: the hash (if any) is made again when next needed.
    void invalidate()
    {
        m_hash.clear();
        m_built = false;
    }

  private:
    void file(TqsVariableValue* variable) const;
    static constexpr std::size_t kSearchedUpTo = 16;
    mutable QHash<QByteArray, TqsVariableValue*> m_hash;
    mutable bool m_built = false;
};

} // namespace cave::qs
