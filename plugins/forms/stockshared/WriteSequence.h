// Runs a sequence of dependent writes in one transaction of the module.
#pragma once

#include <functional>

namespace cave {
class TDM_Objet;
}

namespace cave::stock {

// Runs `writes` under one transaction guard; they run their statements
// through the data module (which reports a failed one) and stop at their
// first failure. Commits when they all succeeded, else rolls back; a guard
// that cannot start or a failed commit is reported too. True when committed.
bool runInTransaction(TDM_Objet& dm, const std::function<bool()>& writes);

} // namespace cave::stock
