// The special folders of the desktop, without trailing delimiter; empty on failure.
#pragma once

#include <QString>

namespace cave::win {

// Where the program keeps its settings and, by default, its data ($XDG_DATA_HOME).
QString commonAppDataFolder();
QString myDocumentsFolder();
QString myPicturesFolder();

// The folder with a trailing '/' added when missing (empty stays empty).
QString withTrailingSlash(const QString& folder);

} // namespace cave::win
