// Where scripts may read and write files. A report template may come from anyone, so its code
// reaches only the folders the host opens to it:
// - read: the read folders and the write folders;
// - write: the write folders only;
// - closed folders (the program folder, the data folder) are never reached, except through an
//   open folder that lies inside them (Reports inside the program folder, the scripts' own
//   folder inside the data folder): the most specific folder that holds a path decides;
// - files named *.dat, *.ini, *.so or *.rtm are never read or written anywhere;
// - a symbolic link as the last part of the name is refused, even one that leads nowhere.
// Names are made absolute and clean first (".." and links of the folders above resolved).
#pragma once

#include <QString>
#include <QStringList>

namespace cave::qs {

struct TqsFileRules {
    QStringList read;
    QStringList write;
    QStringList closed;
};

class TqsFileAccess {
  public:
    // Replaces the rules (absolute folder paths).
    static void setRules(const TqsFileRules& rules);
    // The clean absolute path of `fileName` for reading or writing; raises ECodeError
    // "File access denied: <name>" when the rules refuse it.
    static QString checkedRead(const QString& fileName);
    static QString checkedWrite(const QString& fileName);
};

} // namespace cave::qs
