// One libcurl easy handle with what every request here shares: a time-out,
// no signals (it runs on worker threads), the program's user agent, an extra
// certificate authority to trust, and a progress callback that aborts the
// transfer as soon as the caller's cancel flag is set.
#pragma once

#include <QString>

#include <atomic>

typedef void CURL;
struct curl_slist;

namespace cave::net {

struct NetLimits {
    long connectTimeoutMs = 10000;
    long timeoutMs = 30000;    // whole request
    qint64 maxBytes = 4 << 20; // largest answer read
    QString caFile;            // PEM file of a certificate authority to trust; empty: the system's only
};

// Why a request failed, as far as the user can act on it.
enum class NetFailure {
    None,
    Cancelled,
    LoginRefused,       // the server refused the account
    CertificateRefused, // the server's certificate is not trusted (or the CA file cannot be read)
    TlsUnavailable,     // encryption was required and the server does not offer it
    Other,
};

// A libcurl string list (headers, FTP commands), freed with the object.
class CurlList {
  public:
    CurlList() = default;
    ~CurlList();
    CurlList(const CurlList&) = delete;
    CurlList& operator=(const CurlList&) = delete;
    CurlList& append(const QByteArray& line);
    curl_slist* list() const { return m_list; }

  private:
    curl_slist* m_list = nullptr;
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
    // What the last perform() failed of; None after a success.
    NetFailure failure() const { return m_failure; }

  private:
    CURL* m_curl = nullptr;
    const std::atomic_bool* m_cancel;
    char m_errorText[256] = {}; // CURL_ERROR_SIZE
    NetFailure m_failure = NetFailure::None;
};

} // namespace cave::net
