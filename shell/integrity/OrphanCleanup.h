// Removal of rows whose owner is gone: wines without any purchase, purchases,
// exits and friends' notes of missing wines or exits, friends who never
// shared a bottle, and cellar-plan rows of missing places and columns.
#pragma once

#include "DataError.h"

#include <QStringList>

namespace cave {
class TDM_Objet;
}

namespace cave::integrity {

// The statements in the order they run.
const QStringList& orphanStatements();

// Runs them in one transaction; nothing is deleted when one fails.
Result<bool> DeleteOrphans(TDM_Objet& dm);

} // namespace cave::integrity
