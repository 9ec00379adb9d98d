/*
 * Drives a pool of worker threads through bursts of jobs and through thread starts that fail. Jobs
 * park at a Gate shared by the test thread and the workers, so the test can look at the pool while
 * its workers are surely busy, then open the gate and poll an atomic counter until the jobs are
 * through. A thread-starting function passed to the pool stands in for a system that has run out
 * of threads.
 */
#include "kit/foundation/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "kit/foundation/Log.h"

namespace kit {
namespace {

// Jobs that wait until the test opens the gate, so every worker is seen busy.
class Gate {
  public:
    void pass() {
        std::unique_lock lock(mutex_);
        ++waiting_;
        // The one condition variable serves both sides: this wakes waitForWaiting to recount,
        // while jobs already parked see open_ still false and sleep on.
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        // Never set back to false, so jobs that arrive after the opening pass straight through.
        open_ = true;
        changed_.notify_all();
    }
    // Bounded real wait for that many jobs at the gate.
    bool waitForWaiting(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return waiting_ >= count; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int waiting_ = 0;
    bool open_ = false;
};

class WorkerPoolTest : public testing::Test {
  protected:
    void SetUp() override {
        previousSink_ = Log::setSink([](std::string_view) {});
    }
    void TearDown() override { Log::setSink(previousSink_); }

    static std::thread noThread(std::function<void()>) {
        // Reports failure the way std::thread's own constructor does, by throwing
        // std::system_error.
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }

    Log::Sink previousSink_;
};

TEST_F(WorkerPoolTest, ManyJobsShareTheFixedNumberOfWorkersAndAllRun) {
    Gate gate;
    std::atomic<int> done{0};
    {
        WorkerPool pool(3);
        for (int job = 0; job < 40; ++job) {
            ASSERT_TRUE(pool.submit([&] {
                gate.pass();
                ++done;
            }));
        }
        ASSERT_TRUE(gate.waitForWaiting(3)) << "three workers never took a job";
        EXPECT_EQ(pool.workerCount(), 3u);
        gate.open();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Counting to 40 before the scope ends keeps the result independent of what the pool's
        // destructor does with queued jobs.
        while (done < 40 && std::chrono::steady_clock::now() < until) {
            std::this_thread::yield();
        }
        EXPECT_EQ(pool.workerCount(), 3u);
    }
    EXPECT_EQ(done, 40);
}

TEST_F(WorkerPoolTest, WithNoThreadToBeHadAJobIsRefusedNotRun) {
    std::atomic<bool> ran{false};
    WorkerPool pool(4, noThread);
    EXPECT_FALSE(pool.submit([&] { ran = true; }));
    EXPECT_EQ(pool.workerCount(), 0u);
    EXPECT_FALSE(ran);
}

TEST_F(WorkerPoolTest, AThreadThatCannotStartLeavesItsJobToTheWorkersThereAre) {
    int starts = 0;
    WorkerPool pool(4, [&starts](std::function<void()> body) {
        // Only the first call sees 0 and starts a real thread; later calls throw.
        if (starts++ > 0) {
            return noThread(body);
        }
        return std::thread(std::move(body));
    });
    Gate gate;
    std::atomic<int> done{0};
    ASSERT_TRUE(pool.submit([&] {
        gate.pass();
        ++done;
    }));
    ASSERT_TRUE(gate.waitForWaiting(1));
    // The only worker is busy and no other can start: the job waits its turn.
    ASSERT_TRUE(pool.submit([&] { ++done; }));
    EXPECT_EQ(pool.workerCount(), 1u);
    gate.open();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (done < 2 && std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
    }
    EXPECT_EQ(done, 2);
}

}  // namespace
}  // namespace kit
