// Where scripts may read and write files. A report template may come from anyone, so its code
// reaches only the folders the host opens to it:
// - read: the read folders and the write folders;
// - write: the write folders only;
// - closed folders (the program folder, the data folder) are never reached, except through an
//   open folder that lies inside them (Reports inside the program folder, the scripts' own
//   folder inside the data folder): the most specific folder that holds a path decides;
// - files named *.dat, *.ini, *.so or *.rtm are never read or written anywhere;
// - a symbolic link as the last part of the name is refused, even one that leads nowhere;
// - names with control characters (a NUL would end the name the system sees) are refused;
// - in the picture folders (a read folder that follows a user setting) only picture files
//   are read;
// - what a run writes, and what each write folder holds, is limited: past a limit the write
//   is a run error and nothing is written.
// Names are made absolute and clean first (".." and links of the folders above resolved).
#pragma once

#include <QString>
#include <QStringList>

namespace cave::qs {

struct TqsFileRules {
    QStringList read;
    QStringList write;
    QStringList closed;
    QStringList pictures;
    // What a write folder may hold (files rounded up to blocks of 4 KB); 0: no limit.
    qint64 folderBytes = 0;
};

class TqsFileAccess {
  public:
    // Replaces the rules (absolute folder paths).
    static void setRules(const TqsFileRules& rules);
    // The clean absolute path of `fileName` for reading or writing; raises ECodeError
    // "File access denied: <name>" when the rules refuse it.
    static QString checkedRead(const QString& fileName);
    static QString checkedWrite(const QString& fileName);
    // Before `bytes` replace the file at `path` (a checked write path): raises ECodeError when
    // the run's write limit (TqsRunControl) or its folder's limit would be passed.
    static void checkWriteSize(const QString& path, qint64 bytes);
    // The size a file of `bytes` takes on disk as the limits count it.
    static qint64 blocksOf(qint64 bytes);
};

} // namespace cave::qs
