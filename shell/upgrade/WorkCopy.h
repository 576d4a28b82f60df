// The copy of a database file that an upgrade works on: "<file>.upgrade"
// beside the file, made while the file is locked against every attachment,
// and renamed over the file only when the upgrade is complete. Removed again
// unless swapped in, and removed first when a killed run left one.
#pragma once

#include "Result.h"

#include <QString>

namespace cave::upgrade {

class WorkCopy {
  public:
    explicit WorkCopy(const QString& original);
    ~WorkCopy();
    WorkCopy(const WorkCopy&) = delete;
    WorkCopy& operator=(const WorkCopy&) = delete;

    static QString pathFor(const QString& original);

    // Takes the lock the engine takes on a database it attaches; false while
    // an attachment, of this process or another, holds the file.
    bool lock();
    // Removes the work file unless it was swapped in, and drops the lock.
    void release();
    // Removes a work file an earlier, killed upgrade left (needs the lock).
    void removeLeftover();
    // Replaces a leftover work file by a flushed copy of the original.
    Status make();
    // Flushes the copy, gives it the original's owner and mode and renames
    // it over the original.
    Status swapIn();

    const QString& original() const { return m_original; }
    const QString& path() const { return m_path; }

  private:
    QString m_original;
    QString m_path;
    int m_lockFd = -1;
    bool m_made = false;
    bool m_swapped = false;
};

} // namespace cave::upgrade
