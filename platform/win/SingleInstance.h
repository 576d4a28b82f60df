// One running program per user session, by name. A lock left by a process
// that died is taken over.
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
    QString lockPath() const;
    QString lockFile() const;

  private:
    QString m_file;
    std::unique_ptr<QLockFile> m_lock;
    bool m_owned = false;
    bool m_heldElsewhere = false;
    QString m_failure;
};

} // namespace cave::win
