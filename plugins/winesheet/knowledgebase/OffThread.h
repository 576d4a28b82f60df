// Runs a blocking job on a worker thread while the calling (user-interface)
// thread keeps processing events, and hands back the job's answer. An
// exception thrown by the job is rethrown on the calling thread once the
// worker has stopped. The job must not touch widgets; a cancel flag it
// watches is how the window stops it.
#pragma once

#include <QEventLoop>
#include <QMetaObject>

#include <exception>
#include <optional>
#include <thread>

namespace cave::winesheet {

template <typename Job> auto runOffThread(Job job) -> decltype(job())
{
    using T = decltype(job());
    QEventLoop loop;
    std::optional<T> answer;
    std::exception_ptr thrown;
    std::thread worker([&] {
        try {
            answer.emplace(job());
        } catch (...) {
            thrown = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(); // a quit posted before exec starts is still delivered
    worker.join();
    if (thrown)
        std::rethrow_exception(thrown);
    return std::move(*answer);
}

} // namespace cave::winesheet
