// A real full disk for one test: a tiny tmpfs mounted on a folder, then filled,
// so that writes fail with ENOSPC the way they do on a full disk (a failure
// that shows only when buffered data is flushed). Mounting needs root, which
// CI has; where it is refused the test skips with the reason.
//
//     FullDisk disk(folder);
//     if (!disk.mounted()) GTEST_SKIP() << disk.skipReason();
//     writeTheOldFile(); disk.fill(); runTheWriter(); // fails, old file whole
#pragma once

#include <QString>

namespace cave::test {

class FullDisk {
  public:
    // Mounts a file system of `kilobytes` on `folder` (created when missing).
    explicit FullDisk(const QString& folder, int kilobytes = 512);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString skipReason() const { return m_reason; }
    // The folder, ending with '/'.
    QString path() const { return m_folder; }

    // Takes every free block but `leaveKilobytes` (rounded to whole blocks):
    // a write larger than that fails, the first part of it taken.
    void fill(int leaveKilobytes = 0);
    // Gives the space back.
    void release();
    // Mounts the file system again read only: every write is refused (even
    // root's, which folder permissions do not stop).
    bool makeReadOnly();

  private:
    QString m_folder;
    QString m_reason;
    bool m_mounted = false;
};

} // namespace cave::test
