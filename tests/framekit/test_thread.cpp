#include "Thread.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace
{
    // What a started routine reports back to the test.
    struct Mailbox
    {
        std::mutex mutex;
        std::condition_variable changed;
        int received = 0;
        int finished = 0;
    };

    void* addArgument(void* parArgument)
    {
        Mailbox* mailbox = static_cast<Mailbox*>(parArgument);
        std::lock_guard<std::mutex> lock(mailbox->mutex);
        mailbox->received += 1;
        mailbox->finished += 1;
        mailbox->changed.notify_all();
        return NULL;
    }
}

TEST(Thread, RunsTheRoutineWithItsArgumentOnAnotherThread)
{
    static Mailbox mailbox; // outlives the test: the detached threads may still be unlocking it
    const int count = 8;
    for (int i = 0; i < count; i++)
        Thread::createThread(addArgument, &mailbox);
    std::unique_lock<std::mutex> lock(mailbox.mutex);
    // Generous bound only so a broken start cannot hang the suite; this is no speed measure.
    const bool isDone =
        mailbox.changed.wait_for(lock, std::chrono::seconds(30), [] { return mailbox.finished == count; });
    EXPECT_TRUE(isDone);
    EXPECT_EQ(count, mailbox.received);
}

TEST(Thread, USleepWaitsAtLeastThatManyMilliseconds)
{
    const struct
    {
        int milliseconds;
        long long atLeastMicroseconds;
    } cases[] = {{20, 20000}, {1, 1000}, {0, 0}, {-5, 0}};
    for (const auto& row : cases)
    {
        const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        Thread::uSleep(row.milliseconds);
        const long long elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
        EXPECT_GE(elapsed, row.atLeastMicroseconds) << row.milliseconds;
    }
}
