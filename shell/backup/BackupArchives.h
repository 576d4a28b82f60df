// The backup archives the close sequence leaves in the save folder.
#pragma once

#include <QString>

namespace cave::backup {

// The newest "corkhaven_dd-mm-yyyy-hh-mm-ss.zip" of the folder, by the date
// and time of its name (by the file's time when the name holds none); empty
// when the folder holds none.
QString newestBackupArchive(const QString& folder);

} // namespace cave::backup
