/*
 * The work runs on a worker thread while the calling thread waits on a condition in tick-sized
 * steps and calls tick between them. The worker keeps its exception and sets done under the mutex.
 */
#include "WorkBeside.h"

#include <QCoreApplication>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace cave {

void runBeside(const std::function<void()>& work, const std::function<void()>& tick, std::atomic<bool>& stop)
{
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(mutex);
        done = true;
        ended.notify_all();
    });
    const auto waitEnd = [&](const std::function<void()>& onTick) {
        std::unique_lock lock(mutex);
        while (!ended.wait_for(lock, std::chrono::milliseconds(kWorkTickMs), [&] { return done; })) {
            // The lock is released during onTick so the worker can set done meanwhile.
            lock.unlock();
            onTick();
            lock.lock();
        }
    };
    try {
        waitEnd(tick);
    } catch (...) {
        // The work may still be busy: the window system is still answered.
        stop = true;
        waitEnd([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
        // The worker uses this frame's mutex, flag and failure, so it is joined before any exit.
        worker.join();
        throw;
    }
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace cave
