// The engine's own message of a failed statement.
#pragma once

#include <QSqlError>
#include <QString>

namespace cave::stock {

inline QString engineMessage(const QSqlError& error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

} // namespace cave::stock
