/*
 * Fetches one page with a GET request through a CurlEasy handle. The body is gathered in a Sink
 * capped at `limits.maxBytes`, and only a 2xx status makes it a success. Caches are asked not to
 * answer, and a fresh connection is used for each call.
 */
#include "HttpGet.h"

#include <curl/curl.h>

namespace cave::net {

namespace {

// Collects the body in the write callback and marks a refusal when the cap would be passed.
struct Sink {
    QByteArray body;
    qint64 cap = 0;
    bool tooLarge = false;
};

size_t onData(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const qint64 bytes = qint64(size * count);
    // For example, with 100 bytes left under the cap, a 200-byte chunk is refused whole. Returning
    // fewer bytes than given makes curl fail the transfer.
    if (sink->body.size() + bytes > sink->cap) {
        sink->tooLarge = true;
        return 0; // stops the transfer
    }
    sink->body.append(data, bytes);
    return size_t(bytes);
}

} // namespace

Result<QByteArray> httpGet(const QString& url, const NetLimits& limits, const std::atomic_bool* cancel)
{
    CurlEasy easy(limits, cancel);
    if (!easy.valid())
        return Result<QByteArray>::failure(QStringLiteral("libcurl could not start"));
    Sink sink;
    sink.cap = limits.maxBytes;
    const QByteArray address = url.toUtf8();
    CURL* c = easy.handle();
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Always the server's own answer, never a cache's.
    CurlList headers;
    headers.append("Cache-Control: no-cache").append("Pragma: no-cache");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.list());
    // A new connection rather than one reused from an earlier request.
    curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    // Up to 5 redirects are followed; the status checked later is that of the final answer.
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    // Refuses early when the server announces a larger size; the Sink cap covers answers whose
    // size is not announced.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    QString error;
    if (!easy.perform(error))
        return Result<QByteArray>::failure(sink.tooLarge ? QStringLiteral("Answer too large") : error);
    const long status = easy.responseCode();
    // For example, a 404 fails with "HTTP 404" and its body is never returned.
    if (status < 200 || status > 299)
        return Result<QByteArray>::failure(QStringLiteral("HTTP %1").arg(status));
    return Result<QByteArray>::success(sink.body);
}

} // namespace cave::net
