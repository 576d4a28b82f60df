// The host's small dialogs and form helpers.
#pragma once

#include <QString>

class QWidget;

namespace cave {

// The chosen folder without trailing delimiter, or empty when cancelled.
QString BrowseForFolder(QWidget* owner, const QString& title, const QString& initialFolder, bool allowNewFolders);

// The form font: the desktop's own font (nothing to switch on this platform).
void SetVistaFonts(QWidget* form);

} // namespace cave
