// Reads the rows of one select statement with bound values.
#pragma once

#include "DataError.h"

#include <QList>
#include <QVariantList>

namespace cave {
class TDM_Objet;
}

namespace cave::stock {

// Every row's values, read in the caller's open transaction or, when none is
// open, in one of its own; a failure carries the engine's message.
Result<QList<QVariantList>> selectRows(TDM_Objet& dm, const QString& sql, const QVariantList& values = {});

} // namespace cave::stock
