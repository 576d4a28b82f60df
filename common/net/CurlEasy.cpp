#include "CurlEasy.h"

#include <curl/curl.h>

#include <mutex>

namespace cave::net {

namespace {

int onProgress(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* cancel = static_cast<const std::atomic_bool*>(flag);
    return cancel && cancel->load() ? 1 : 0;
}

void initOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

CurlEasy::CurlEasy(const NetLimits& limits, const std::atomic_bool* cancel) : m_cancel(cancel)
{
    initOnce();
    m_curl = curl_easy_init();
    if (!m_curl)
        return;
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(m_curl, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
    curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, const_cast<std::atomic_bool*>(cancel));
}

CurlEasy::~CurlEasy()
{
    if (m_curl)
        curl_easy_cleanup(m_curl);
}

bool CurlEasy::perform(QString& error)
{
    if (cancelled()) {
        error = QStringLiteral("Cancelled");
        return false;
    }
    const CURLcode code = curl_easy_perform(m_curl);
    if (code == CURLE_OK)
        return true;
    error =
        code == CURLE_ABORTED_BY_CALLBACK ? QStringLiteral("Cancelled") : QString::fromUtf8(curl_easy_strerror(code));
    return false;
}

long CurlEasy::responseCode() const
{
    long code = 0;
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

} // namespace cave::net
