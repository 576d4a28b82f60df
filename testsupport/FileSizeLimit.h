// Files of this process may not grow past a size while it lives: a write
// beyond it fails (EFBIG, SIGXFSZ ignored) the way one fails on a full disk,
// without the root a mounted file system needs. The old limit comes back with
// release() or at its end.
//
//     FileSizeLimit limit(16);
//     runTheWriter(); // fails, the old file whole
//     limit.release();
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace cave::test {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_active = getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_active = m_active && setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() { release(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit holds.
    bool active() const { return m_active; }

    void release()
    {
        if (m_released)
            return;
        m_released = true;
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }

  private:
    rlimit m_old{};
    void (*m_oldSignal)(int) = nullptr;
    bool m_active = false;
    bool m_released = false;
};

} // namespace cave::test
