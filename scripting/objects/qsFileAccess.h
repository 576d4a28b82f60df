// The folders scripts may read and write files in. A path outside them (after resolving "..",
// links and relative parts) is a run error.
#pragma once

#include <QString>
#include <QStringList>

namespace cave::qs {

class TqsFileAccess {
  public:
    // Replaces the allowed folders (absolute paths).
    static void setAllowedFolders(const QStringList& folders);
    static QStringList allowedFolders();
    // The clean absolute path of `fileName`; raises ECodeError when it lies outside every
    // allowed folder.
    static QString checked(const QString& fileName);
};

} // namespace cave::qs
