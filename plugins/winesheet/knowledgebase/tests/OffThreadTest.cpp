// The worker-thread helper of the knowledge-base windows: the calling thread
// keeps handling events, and what the job throws comes back to it.
#include "OffThread.h"

#include <gtest/gtest.h>

#include <QThread>
#include <QTimer>

#include <stdexcept>

namespace cave::winesheet::test {
namespace {

TEST(OffThread, TheAnswerComesBackWhileTheCallerKeepsHandlingEvents)
{
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);
    const Qt::HANDLE caller = QThread::currentThreadId();
    const bool elsewhere = runOffThread([&] {
        QThread::msleep(200);
        return QThread::currentThreadId() != caller;
    });
    EXPECT_TRUE(elsewhere);
    EXPECT_GT(ticks, 3);
}

TEST(OffThread, WhatTheJobThrowsIsRethrownOnTheCallingThread)
{
    EXPECT_THROW(
        {
            try {
                runOffThread([]() -> int { throw std::runtime_error("worker failed"); });
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "worker failed");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_THROW(runOffThread([]() -> bool { throw 42; }), int);
}

} // namespace
} // namespace cave::winesheet::test
