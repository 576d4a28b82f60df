// Where the main window goes at start: the clamp every form uses.
#pragma once

#include "FormPlacement.h"

namespace cave::shell {

using settings::clampToScreen;

} // namespace cave::shell
