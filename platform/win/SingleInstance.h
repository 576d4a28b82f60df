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
    bool alreadyExists() const { return !m_owned; }
    QString lockPath() const;

  private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_owned = false;
};

} // namespace cave::win
