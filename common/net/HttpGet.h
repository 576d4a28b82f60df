// HTTP(S) GET of one page, blocking: meant for a worker thread. Only a 2xx
// answer within the size cap is a success; an error page is never data. The
// request asks that no cache answer it.
#pragma once

#include "CurlEasy.h"
#include "Result.h"

#include <QByteArray>

namespace cave::net {

Result<QByteArray> httpGet(const QString& url, const NetLimits& limits, const std::atomic_bool* cancel = nullptr);

} // namespace cave::net
