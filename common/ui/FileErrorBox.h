// The user's message for a file the program could not write: which file,
// the system's reason, and that the previous version is kept.
#pragma once

#include <QString>

namespace cave::ui {

void showFileNotWritten(const QString& path, const QString& reason);

// Shows the settings and window-position files that cannot be written.
void installSettingsErrorBox();

} // namespace cave::ui
