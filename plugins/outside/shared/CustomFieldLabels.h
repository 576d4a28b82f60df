// Captions of the four custom wine fields (CHAMPS_PERSO, first row).
#pragma once

#include "DataError.h"

#include <QSqlDatabase>
#include <QStringList>

namespace cave::outside {

DataResult<QStringList> loadCustomFieldLabels(QSqlDatabase db);
// Updates the row, or inserts it when the table has none.
DataResult<bool> saveCustomFieldLabels(QSqlDatabase db, const QStringList& labels);

} // namespace cave::outside
