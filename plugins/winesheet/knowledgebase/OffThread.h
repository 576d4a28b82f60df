// Runs a blocking job on a worker thread while the calling (user-interface)
// thread keeps processing events, and hands back the job's answer. The job
// must not touch widgets; a cancel flag it watches is how the window stops it.
#pragma once

#include <QEventLoop>
#include <QMetaObject>

#include <optional>
#include <thread>

namespace cave::winesheet {

template <typename Job> auto runOffThread(Job job) -> decltype(job())
{
    using T = decltype(job());
    QEventLoop loop;
    std::optional<T> answer;
    std::thread worker([&] {
        answer.emplace(job());
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(); // a quit posted before exec starts is still delivered
    worker.join();
    return std::move(*answer);
}

} // namespace cave::winesheet
