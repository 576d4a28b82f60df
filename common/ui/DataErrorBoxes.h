// Shows the data layer's failure reports to the user: the engine's message in
// an error box (a warning box for warnings), the refused statement on the
// clipboard for support; and the settings files that cannot be written.
// Installed by every module that has a window.
#pragma once

namespace cave::ui {

void installDataErrorBoxes();

} // namespace cave::ui
