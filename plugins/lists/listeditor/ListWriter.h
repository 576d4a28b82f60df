// Writes one list row to the database through this module's data module.
// Each write is one statement in a transaction of its own; a failure has
// already been shown (the engine's message) when these answer false.
#pragma once

#include "ListStatements.h"

#include <optional>

namespace cave::lists {

class ListWriter {
  public:
    explicit ListWriter(const ListDefinition& list) : m_list(list) {}

    // Draws the next key of the list's counter, then inserts the row with
    // it; nothing is inserted when the draw failed. The new key, or nothing.
    std::optional<int> insertRow(const RowValue& row) const;
    bool updateRow(const RowValue& row) const;
    bool deleteRow(const QVariant& key) const;

  private:
    bool run(const Statement& statement) const;

    const ListDefinition& m_list;
};

} // namespace cave::lists
