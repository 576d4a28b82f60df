// An FTP upload in the order the knowledge base expects: log in and change to
// the root folder, set binary transfers, delete each old file (550, "no such
// file", goes on), send each new file, quit. TLS when the server offers it, or
// always when the account requires it (then nothing goes in clear, not even
// the user name). Blocking: meant for a worker thread; `onStep` runs there
// after each completed request.
#pragma once

#include "CurlEasy.h"
#include "Result.h"

#include <QStringList>

#include <functional>

namespace cave::net {

struct FtpAccount {
    QString host;
    int port = 21;
    QString user;
    QString password;
    bool requireTls = false; // refuse a server that offers no encryption
};

struct FtpUploadJob {
    QStringList deletes;    // remote names in the root folder
    QStringList localFiles; // sent under their file names
};

class FtpUpload {
  public:
    using StepHook = std::function<void(int done)>;

    FtpUpload(FtpAccount account, NetLimits limits, const std::atomic_bool* cancel);
    // Requests the job makes: login, binary type, deletes, uploads, quit.
    static int stepCount(const FtpUploadJob& job);
    // Fails on the first request answered other than 550 (for a delete), on
    // a transfer error, a time-out or a cancel.
    Status run(const FtpUploadJob& job, const StepHook& onStep = {});
    // What the last run failed of; None after a success.
    NetFailure failure() const { return m_failure; }

  private:
    QByteArray rootUrl(const QString& name = QString()) const;
    bool login(CurlEasy& easy, QString& error);
    bool setBinary(CurlEasy& easy, QString& error);
    bool command(CurlEasy& easy, const QByteArray& line, QString& error);
    bool remove(CurlEasy& easy, const QString& name, QString& error);
    bool send(CurlEasy& easy, const QString& path, QString& error);

    FtpAccount m_account;
    NetLimits m_limits;
    const std::atomic_bool* m_cancel;
    NetFailure m_failure = NetFailure::None;
};

} // namespace cave::net
