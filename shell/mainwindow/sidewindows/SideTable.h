// Loads a table of the database into a side window's in-memory table,
// connecting only for the load when the program is disconnected.
#pragma once

#include "Result.h"

#include <QString>

namespace cave::memdata {
class MemData;
}

namespace cave::shell {

[[nodiscard]] Status loadSideTable(memdata::MemData& table, const QString& source, const QString& order,
                                   const QString& where = QString());

} // namespace cave::shell
