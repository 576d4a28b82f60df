/*
 * Runs an FTP job as a chain of requests on one CurlEasy handle, so every step uses the same
 * connection. Login points the handle at the root folder with no body, then "TYPE I" and each
 * "DELE" go as quoted commands, and each file goes as an upload. After each command or upload, the
 * options it set are reset so the next request starts from a plain state. `run` counts completed
 * steps for the hook, records the failure kind, and ends by destroying the handle, which closes
 * the connection.
 */
#include "FtpUpload.h"

#include <curl/curl.h>

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <memory>

namespace cave::net {

namespace {

// curl's read callback returns the bytes read; 0 at the end of the file ends the upload.
size_t readFile(char* buffer, size_t size, size_t count, void* user)
{
    return size_t(static_cast<QFile*>(user)->read(buffer, qint64(size * count)));
}

// Claims every byte so that curl does not treat the discarded answer data as a write error.
size_t ignoreData(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// Options set by `command` and `send` stay on the handle; without this reset the next request
// would upload again or repeat the quote.
void resetRequest(CURL* c)
{
    curl_easy_setopt(c, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(c, CURLOPT_QUOTE, nullptr);
}

} // namespace

FtpUpload::FtpUpload(FtpAccount account, NetLimits limits, const std::atomic_bool* cancel)
    : m_account(std::move(account)), m_limits(limits), m_cancel(cancel)
{
}

int FtpUpload::stepCount(const FtpUploadJob& job)
{
    // The 3 is login, binary type and quit. For example, 2 deletes and 3 files make 8 steps.
    return 3 + int(job.deletes.size() + job.localFiles.size());
}

// "%2F" makes curl change to the absolute root folder "/" before the file.
QByteArray FtpUpload::rootUrl(const QString& name) const
{
    // ':', '[' and ']' stay as they are so that an IPv6 literal host keeps its brackets. A name
    // such as "a b.txt" becomes "a%20b.txt" after "/%2F/".
    return QByteArrayLiteral("ftp://") + QUrl::toPercentEncoding(m_account.host, ":[]") + ':' +
           QByteArray::number(m_account.port) + "/%2F/" + QUrl::toPercentEncoding(name);
}

bool FtpUpload::login(CurlEasy& easy, QString& error)
{
    CURL* c = easy.handle();
    // With an empty name the URL is the root folder; with NOBODY set, curl logs in and changes
    // folder without listing it.
    const QByteArray url = rootUrl();
    // curl copies string options, so these locals may end with the function.
    const QByteArray user = m_account.user.toUtf8();
    const QByteArray password = m_account.password.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    // With CURLUSESSL_ALL a server without TLS fails with CURLE_USE_SSL_FAILED (TlsUnavailable);
    // CURLUSESSL_TRY falls back to plain FTP.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(m_account.requireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, ignoreData);
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    return easy.perform(error);
}

// One command in the root folder on the open connection. '*': curl keeps the
// connection when the server refuses it; the answer code decides (550 goes on).
bool FtpUpload::command(CurlEasy& easy, const QByteArray& line, QString& error)
{
    CURL* c = easy.handle();
    // curl does not copy the list, so it must outlive `perform`; `resetRequest` clears the
    // handle's pointer before `quote` is freed.
    CurlList quote;
    quote.append('*' + line);
    const QByteArray url = rootUrl();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(c, CURLOPT_QUOTE, quote.list());
    const bool performed = easy.perform(error);
    const long code = easy.responseCode();
    // The code read here is the server's answer to the quoted command. For example, a DELE of a
    // missing file answered 550 succeeds, while 553 fails.
    const bool ok = performed && (code < 400 || code == 550);
    if (performed && !ok)
        error = QString::fromUtf8(line.left(line.indexOf(' '))) + QStringLiteral(" refused");
    resetRequest(c);
    return ok;
}

// Binary transfers before anything else, as the server expects. curl does not
// know of a quoted TYPE and repeats it before the first upload: harmless.
bool FtpUpload::setBinary(CurlEasy& easy, QString& error)
{
    return command(easy, QByteArrayLiteral("TYPE I"), error);
}

bool FtpUpload::remove(CurlEasy& easy, const QString& name, QString& error)
{
    // The name is sent as raw UTF-8 bytes.
    return command(easy, "DELE " + name.toUtf8(), error);
}

bool FtpUpload::send(CurlEasy& easy, const QString& path, QString& error)
{
    QFile file(path);
    // A file that cannot be opened fails this step before any network use.
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    CURL* c = easy.handle();
    const QByteArray url = rootUrl(QFileInfo(path).fileName());
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readFile);
    // `&file` is valid only during this call; `resetRequest` follows before `file` ends.
    curl_easy_setopt(c, CURLOPT_READDATA, &file);
    // Gives curl the upload's length in advance.
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    const bool ok = easy.perform(error);
    resetRequest(c);
    return ok;
}

namespace {

// The server's answer code joins curl's reason when there is one.
Status failedStatus(const CurlEasy& easy, const QString& error)
{
    const long code = easy.responseCode();
    // For example, code 530 with "Login denied" becomes "FTP 530: Login denied". When cancelled,
    // or with no code of 400 or above, the error is left as it is.
    return Status::failure(code >= 400 && !easy.cancelled() ? QStringLiteral("FTP %1: %2").arg(code).arg(error)
                                                            : error);
}

} // namespace

Status FtpUpload::run(const FtpUploadJob& job, const StepHook& onStep)
{
    // Cleared so that `failure()` describes this run only.
    m_failure = NetFailure::None;
    // Held by a pointer so it can be destroyed at the end, before the last hook call.
    auto easy = std::make_unique<CurlEasy>(m_limits, m_cancel);
    if (!easy->valid()) {
        m_failure = NetFailure::Other;
        return Status::failure(QStringLiteral("libcurl could not start"));
    }
    int done = 0;
    QString error;
    // Runs one request; false (with the failure noted) ends the chain.
    const auto step = [&](bool ok) {
        if (!ok) {
            // A step can fail while curl reported success, such as a refused answer code or a file
            // that cannot be opened; that case counts as Other.
            m_failure = easy->failure() == NetFailure::None ? NetFailure::Other : easy->failure();
            return false;
        }
        // The hook receives 1, 2, … up to `stepCount(job)`.
        if (onStep)
            onStep(++done);
        return true;
    };
    // `||` short-circuits, so the binary type is set only after a successful login.
    if (!step(login(*easy, error)) || !step(setBinary(*easy, error)))
        return failedStatus(*easy, error);
    for (const QString& name : job.deletes)
        if (!step(remove(*easy, name, error)))
            return failedStatus(*easy, error);
    for (const QString& path : job.localFiles)
        if (!step(send(*easy, path, error)))
            return failedStatus(*easy, error);
    easy.reset(); // closing the connection sends QUIT
    // The quit counts as the last step, so `done` reaches `stepCount(job)`.
    if (onStep)
        onStep(++done);
    return Status::success();
}

} // namespace cave::net
