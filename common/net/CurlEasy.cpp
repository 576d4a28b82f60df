/*
 * Wraps one libcurl easy handle and the options every request shares. The constructor makes sure
 * libcurl's global setup has run, creates the handle, and sets the time-outs, user agent, CA file
 * and a progress callback that polls the caller's cancel flag. Callers then set their own request
 * options on `handle()` and call `perform`. `perform` turns the CURLcode into a NetFailure and an
 * error text. CurlList owns a libcurl string list and frees it with the object.
 */
#include "CurlEasy.h"

#include "VersionInfo.h"

#include <curl/curl.h>

#include <QFile>

#include <mutex>

namespace cave::net {

namespace {

// Keeps the 256-byte `m_errorText` in the header in step with libcurl's required buffer size.
static_assert(CURL_ERROR_SIZE == 256, "the error buffer's size");

// A nonzero return aborts the transfer with CURLE_ABORTED_BY_CALLBACK. A null flag never aborts.
int onProgress(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* cancel = static_cast<const std::atomic_bool*>(flag);
    return cancel && cancel->load() ? 1 : 0;
}

// `call_once` makes the global init run exactly once, even when handles are built on several
// threads at the same time.
void initOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Codes not listed here all map to Other.
NetFailure failureOf(CURLcode code)
{
    switch (code) {
    case CURLE_OK:
        return NetFailure::None;
    case CURLE_ABORTED_BY_CALLBACK:
        return NetFailure::Cancelled;
    case CURLE_LOGIN_DENIED:
        return NetFailure::LoginRefused;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return NetFailure::CertificateRefused;
    case CURLE_USE_SSL_FAILED:
        return NetFailure::TlsUnavailable;
    default:
        return NetFailure::Other;
    }
}

} // namespace

CurlList::~CurlList()
{
    curl_slist_free_all(m_list);
}

CurlList& CurlList::append(const QByteArray& line)
{
    // On an allocation failure curl_slist_append returns null; keeping the old pointer keeps the
    // existing entries, and only this line is dropped.
    if (curl_slist* grown = curl_slist_append(m_list, line.constData()))
        m_list = grown;
    return *this;
}

CurlEasy::CurlEasy(const NetLimits& limits, const std::atomic_bool* cancel) : m_cancel(cancel)
{
    initOnce();
    m_curl = curl_easy_init();
    // With no handle, no option is set; `valid()` reports this to the caller.
    if (!m_curl)
        return;
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_errorText);
    curl_easy_setopt(m_curl, CURLOPT_USERAGENT, "Corkhaven/" CAVE_PRODUCT_VERSION);
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(m_curl, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
    // Progress calls are off by default; without this line the cancel callback would never run.
    curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    // curl takes a `void*`; the callback only reads through it.
    curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, const_cast<std::atomic_bool*>(cancel));
    if (!limits.caFile.isEmpty()) // curl keeps its own copy of the text
        curl_easy_setopt(m_curl, CURLOPT_CAINFO, QFile::encodeName(limits.caFile).constData());
}

CurlEasy::~CurlEasy()
{
    if (m_curl)
        curl_easy_cleanup(m_curl);
}

bool CurlEasy::perform(QString& error)
{
    // A cancel set between requests stops a chain of requests before any network use.
    if (cancelled()) {
        m_failure = NetFailure::Cancelled;
        error = QStringLiteral("Cancelled");
        return false;
    }
    // Clearing the buffer stops text from an earlier failure being reported, since curl does not
    // fill it on every error.
    m_errorText[0] = '\0';
    const CURLcode code = curl_easy_perform(m_curl);
    m_failure = failureOf(code);
    if (code == CURLE_OK)
        return true;
    // An abort from the callback is always reported as "Cancelled", whatever curl wrote to the
    // buffer.
    if (code == CURLE_ABORTED_BY_CALLBACK)
        error = QStringLiteral("Cancelled");
    else if (m_errorText[0])
        error = QString::fromUtf8(m_errorText);
    else
        error = QString::fromUtf8(curl_easy_strerror(code));
    return false;
}

long CurlEasy::responseCode() const
{
    // Stays 0 if curl cannot give a code.
    long code = 0;
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

} // namespace cave::net
