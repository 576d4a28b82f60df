// Captions of the four custom wine fields (CHAMPS_PERSO, first row).
#pragma once

#include "DataError.h"

#include <QSqlDatabase>
#include <QStringList>

namespace cave::outside {

Result<QStringList> loadCustomFieldLabels(QSqlDatabase db);
// Updates the row, or inserts it when the table has none.
Result<bool> saveCustomFieldLabels(QSqlDatabase db, const QStringList& labels);

} // namespace cave::outside
