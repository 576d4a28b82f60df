// Replaces the default rows of a reference list in the user's database by
// the model database's, in one transaction with explicit columns and bound
// values.
#pragma once

#include <QSqlDatabase>
#include <QString>

namespace cave::upgrade {

// Rows of `table` with `flagColumn` = 1: deleted in `user`, then copied from
// `model` (the columns both tables have), except those whose key a user's own
// row holds. All or nothing; false on any error.
bool replaceReferenceRows(QSqlDatabase& model, QSqlDatabase& user, const QString& table, const QString& flagColumn);

} // namespace cave::upgrade
