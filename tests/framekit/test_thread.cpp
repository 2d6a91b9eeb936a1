#include "Thread.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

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

    void addToMailbox(Mailbox* parMailbox, int parAmount, std::thread::id* outThread)
    {
        std::lock_guard<std::mutex> lock(parMailbox->mutex);
        parMailbox->received += parAmount;
        parMailbox->finished += 1;
        *outThread = std::this_thread::get_id();
        parMailbox->changed.notify_all();
    }
}

TEST(Thread, RunsTheRoutineWithWhatItCapturedOnAnotherThread)
{
    static Mailbox mailbox; // outlives the test: the detached threads may still be unlocking it
    static std::thread::id threads[8];
    const int count = 8;
    for (int i = 0; i < count; i++)
        Thread::createThread([i] { addToMailbox(&mailbox, i + 1, &threads[i]); });
    std::unique_lock<std::mutex> lock(mailbox.mutex);
    // Generous bound only so a broken start cannot hang the suite; this is no speed measure.
    const bool isDone =
        mailbox.changed.wait_for(lock, std::chrono::seconds(30), [] { return mailbox.finished == count; });
    EXPECT_TRUE(isDone);
    EXPECT_EQ(1 + 2 + 3 + 4 + 5 + 6 + 7 + 8, mailbox.received); // each routine got its own captured value
    for (const std::thread::id& thread : threads)
        EXPECT_NE(std::this_thread::get_id(), thread);
}

TEST(Thread, AnEmptyRoutineStopsWithTheReport)
{
    EXPECT_EXIT(Thread::createThread(std::function<void()>()), testing::ExitedWithCode(1),
                "createThread: no routine given");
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
