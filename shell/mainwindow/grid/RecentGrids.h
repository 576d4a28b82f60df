// The recent grid layouts kept in "lastgrids.ini" of the data folder:
// section "Fichiers", keys "0" to "3", newest first, each a full path.
#pragma once

#include "Result.h"

#include <QString>
#include <QStringList>

namespace cave::shell {

class RecentGrids {
  public:
    static constexpr int kMaxEntries = 4;

    explicit RecentGrids(const QString& iniPath);

    bool exists() const;
    // The stored paths in file order.
    QStringList entries() const;
    // Moves or adds path at the top (case ignored), keeps four; an empty
    // path only rewrites the list. A failure keeps the old file and says why.
    Status push(const QString& path) const;

    // The menu caption of an entry: its file name without folder and
    // extension, ampersands doubled so that the menu shows them.
    static QString menuCaption(const QString& path);

  private:
    QString m_iniPath;
};

} // namespace cave::shell
