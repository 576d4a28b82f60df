#include "Globals.h"

namespace cave {

Globals& globals()
{
    static Globals g;
    return g;
}

void resetGlobals()
{
    globals() = Globals{};
}

} // namespace cave
