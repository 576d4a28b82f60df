// The ';'-separated text of the knowledge base: a first line of column
// names, then one line per row. Cells holding ';', '"' or a line break are
// quoted with '"' (quotes doubled).
#pragma once

#include "MemData.h"
#include "Result.h"

namespace cave::winesheet {

// Loads the text into `table` (closed first) as text columns, one row per
// line; blank lines are skipped. Fails when there is no header line.
Status loadSemicolonText(const QString& text, memdata::MemData& table);

// Every row of `table` with a header line of its field names, leaving out
// the fields named in `skip`.
QString semicolonText(memdata::MemData& table, const QStringList& skip = {});

} // namespace cave::winesheet
