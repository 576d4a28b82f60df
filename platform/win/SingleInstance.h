// One running program per user session, by name. A lock left by a process
// that died, or one that names no process (cut short), is taken over.
#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace cave::win {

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
    QString lockPath() const;
    QString lockFile() const;

  private:
    static constexpr int kCreationGraceMs = 300;

    bool ownerMayRun() const;

    QString m_file;
    std::unique_ptr<QLockFile> m_lock;
    bool m_owned = false;
    bool m_heldElsewhere = false;
    bool m_leftBehind = false;
    QString m_failure;
};

} // namespace cave::win
