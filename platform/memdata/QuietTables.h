// Tables filled on another thread tell nothing meanwhile (their views live
// on the window's thread): their views are told here, before, that a reset
// starts, and once the tables are back that everything changed.
#pragma once

#include "MemData.h"

#include <vector>

namespace cave::memdata {

class QuietTables {
  public:
    explicit QuietTables(std::vector<MemData*> tables) : m_tables(std::move(tables))
    {
        for (MemData* table : m_tables) {
            table->disableControls();
            table->blockSignals(true);
        }
    }
    ~QuietTables()
    {
        for (MemData* table : m_tables) {
            table->blockSignals(false);
            table->enableControls();
        }
    }
    QuietTables(const QuietTables&) = delete;
    QuietTables& operator=(const QuietTables&) = delete;

  private:
    std::vector<MemData*> m_tables;
};

} // namespace cave::memdata
