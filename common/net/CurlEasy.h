// One libcurl easy handle with what every request here shares: a time-out,
// no signals (it runs on worker threads), and a progress callback that
// aborts the transfer as soon as the caller's cancel flag is set.
#pragma once

#include <QString>

#include <atomic>

typedef void CURL;

namespace cave::net {

struct NetLimits {
    long connectTimeoutMs = 10000;
    long timeoutMs = 30000;    // whole request
    qint64 maxBytes = 4 << 20; // largest answer read
};

class CurlEasy {
  public:
    CurlEasy(const NetLimits& limits, const std::atomic_bool* cancel);
    ~CurlEasy();
    CurlEasy(const CurlEasy&) = delete;
    CurlEasy& operator=(const CurlEasy&) = delete;

    CURL* handle() const { return m_curl; }
    bool valid() const { return m_curl != nullptr; }
    bool cancelled() const { return m_cancel && m_cancel->load(); }
    // Runs the request set on the handle; the failure says why (never the password).
    bool perform(QString& error);
    long responseCode() const;

  private:
    CURL* m_curl = nullptr;
    const std::atomic_bool* m_cancel;
};

} // namespace cave::net
