// The first start of a program folder that was copied or started by a desktop
// entry: with no data folder anywhere, the default one is prepared from the
// program folder's starter cellar, model database and first-start settings.
#pragma once

#include "Result.h"

#include <QString>

namespace cave::shell {

// The data folder used when the search finds none: <data home>/Corkhaven/.
QString defaultDataFolder();

// Copies into `dataFolder` (created when missing) each of "DBREF.DAT",
// "settings.ini" and, last, "cave.dat" of `programFolder` that it does not hold
// yet; the settings are the owner's only. Each file arrives whole or not at
// all, and files already there are never touched. A failure names what could
// not be done; files copied before it stay, and without the cellar the next
// start prepares the rest.
Status prepareDataFolder(const QString& programFolder, const QString& dataFolder);

} // namespace cave::shell
