// Runs a sequence of dependent writes in one transaction of the module.
#pragma once

#include <functional>

namespace cave {
class TDM_Objet;
}

namespace cave::stock {

// Starts the module's transaction and runs `writes`, which stop at their
// first failure; commits when they all succeeded, else rolls back. A failed
// commit is shown with the engine's message and rolled back. True when committed.
bool runInTransaction(TDM_Objet& dm, const std::function<bool()>& writes);

} // namespace cave::stock
