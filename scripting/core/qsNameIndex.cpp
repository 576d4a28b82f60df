// Lookups of a program's variables by name.
#include "qsNameIndex.h"

#include "qsVariableValue.h"

namespace cave::qs {

void TqsNameIndex::added(TqsVariableValue* variable)
{
    // Only a hash that is already built needs the new variable filed; an unbuilt one is filled
    // from the whole list on its first use.
    if (m_built)
        file(variable);
}

void TqsNameIndex::file(TqsVariableValue* variable) const
{
    const QByteArray key = nameKey(variable->VarName);
    if (!m_hash.contains(key))
        m_hash.insert(key, variable); // the first of a name is found
}

TqsVariableValue* TqsNameIndex::find(const std::vector<TqsVariableValue*>& list, const QByteArray& name) const
{
    // Lists of up to 16 variables are scanned with sameName. A longer list switches to the hash,
    // which is built here once and reused until invalidate clears it.
    if (list.size() <= kSearchedUpTo) {
        for (TqsVariableValue* variable : list) {
            if (sameName(variable->VarName, name))
                return variable;
        }
        return nullptr;
    }
    if (!m_built) {
        // Before the first hash lookup there is no table; it is filled from the whole list, and an
        // earlier variable with the same key keeps its place.
        m_hash.clear();
        m_hash.reserve(qsizetype(list.size()));
        m_built = true;
        for (TqsVariableValue* variable : list)
            file(variable);
    }
    return m_hash.value(nameKey(name));
}

} // namespace cave::qs
