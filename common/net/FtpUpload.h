// An FTP upload in the order the knowledge base expects: log in and change to
// the root folder, delete each old file (550, "no such file", goes on), send
// each new file, quit. TLS when the server offers it. Blocking: meant for a
// worker thread; `onStep` runs there after each completed request.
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
};

struct FtpUploadJob {
    QStringList deletes;    // remote names in the root folder
    QStringList localFiles; // sent under their file names
};

class FtpUpload {
  public:
    using StepHook = std::function<void(int done)>;

    FtpUpload(FtpAccount account, NetLimits limits, const std::atomic_bool* cancel);
    // Requests the job makes: login, deletes, uploads, quit.
    static int stepCount(const FtpUploadJob& job);
    // Fails on the first request answered other than 550 (for a delete), on
    // a transfer error, a time-out or a cancel.
    Status run(const FtpUploadJob& job, const StepHook& onStep = {});

  private:
    QByteArray rootUrl(const QString& name = QString()) const;
    bool login(CurlEasy& easy, QString& error);
    bool remove(CurlEasy& easy, const QString& name, QString& error);
    bool send(CurlEasy& easy, const QString& path, QString& error);

    FtpAccount m_account;
    NetLimits m_limits;
    const std::atomic_bool* m_cancel;
};

} // namespace cave::net
