// The module's data module as the outside plug-ins use it.
#pragma once

#include "DataError.h"

#include <QSqlDatabase>
#include <QString>

namespace cave::outside {

// The connection of this module's data module (opened by the common body).
QSqlDatabase moduleDatabase();
// A new key from a named counter of P_COMPTEUR.
Result<int> nextKey(const QString& counterName);
// Shows a failure text in an error box.
void showError(const QString& text);

} // namespace cave::outside
