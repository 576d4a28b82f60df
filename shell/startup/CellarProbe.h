// Whether the cellar file can be read whole, before the main window opens on it.
#pragma once

#include <QSqlDatabase>
#include <QString>

namespace cave::shell {

// Reads every row and every BLOB of every stored table, the engine's own
// included, so that each data and BLOB page is read once; the engine's reason
// of the first failure, empty when all of it reads.
QString readWholeCellar(QSqlDatabase db);

// True when the engine's failure to open or read the database file comes
// from the file itself (not a database, cut short, pages that do not hold
// what they should): any reason but its rights, its use by another program,
// the engine's version, the account or the system's resources.
bool isDamageReport(const QString& engineText);

} // namespace cave::shell
