// One running program per user session, by name. A lock whose owner is gone
// (a process that died, an earlier boot, a lock naming no process because it
// was cut short) is taken over, whatever computer name it gives.
#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace cave::win {

enum class LockOwner;

class SingleInstance {
  public:
    explicit SingleInstance(const QString& name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when another live process already holds the name.
    bool alreadyExists() const { return m_heldElsewhere; }
    // True when this process holds the name.
    bool owned() const { return m_owned; }
    // Why the name could be neither taken nor found held (a full or
    // read-only runtime folder); empty otherwise.
    QString failure() const { return m_failure; }
    // True when the failure is a lock left behind (naming no process, or one
    // that ended) that cannot be removed.
    bool leftBehind() const { return m_leftBehind; }
    // True when the lock names another computer sharing the lock folder, whose
    // program may still run: it is not taken over.
    bool heldByOtherComputer() const { return m_heldByOtherComputer; }
    // The computer name of a lock not taken, when it is not this machine's
    // name (another computer's, or an earlier name of this one); else empty.
    QString otherComputer() const { return m_otherComputer; }
    QString lockPath() const;
    QString lockFile() const;

  private:
    static constexpr int kCreationGraceMs = 300;

    LockOwner judgeOwner();

    QString m_file;
    std::unique_ptr<QLockFile> m_lock;
    bool m_owned = false;
    bool m_heldElsewhere = false;
    bool m_leftBehind = false;
    bool m_heldByOtherComputer = false;
    QString m_otherComputer;
    QString m_failure;
};

} // namespace cave::win
