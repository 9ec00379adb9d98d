/*
 * Exercises the main loop's timers, its posts from other threads and its bounded wait. Timers
 * follow a manual clock that moves only when a test advances it, whereas runUntil measures its
 * limit in real time.
 */
#include "kit/foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "kit/foundation/Timer.h"

namespace {

class RunLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A new clock and a reset loop keep timers of one test from firing in the next.
        clock = std::make_shared<kit::ManualClock>();
        kit::RunLoop::main().reset(clock);
    }
    std::shared_ptr<kit::ManualClock> clock;
};

TEST_F(RunLoopTest, TimersFireAtTheirTimesWhenTheClockIsAdvanced) {
    std::vector<double> fired;
    double start = clock->now();
    auto repeating =
        kit::Timer::scheduled(1.0, true, [&](kit::Timer&) { fired.push_back(clock->now() - start); });
    // The one-shot timer records negative times, which tells its entry from those of the repeating
    // one.
    auto once =
        kit::Timer::scheduled(2.5, false, [&](kit::Timer&) { fired.push_back(-(clock->now() - start)); });

    kit::RunLoop::main().advance(0.99);
    EXPECT_TRUE(fired.empty());
    kit::RunLoop::main().advance(2.01);
    // One advance passes four due times, and each callback sees the clock at its own due time, not
    // at the end of the advance.
    EXPECT_EQ(fired, (std::vector<double>{1.0, 2.0, -2.5, 3.0}));
    EXPECT_FALSE(once->isValid());
    EXPECT_TRUE(repeating->isValid());

    repeating->invalidate();
    kit::RunLoop::main().advance(5);
    EXPECT_EQ(fired.size(), 4u);
}

TEST_F(RunLoopTest, TimerInvalidatedInsideItsCallbackStops) {
    int count = 0;
    // The returned pointer is not kept, so the loop itself must keep the timer alive.
    kit::Timer::scheduled(1.0, true, [&](kit::Timer& timer) {
        if (++count == 3) {
            timer.invalidate();
        }
    });
    kit::RunLoop::main().advance(10);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(kit::RunLoop::main().pendingTimerCount(), 0u);
}

TEST_F(RunLoopTest, PostsFromOtherThreadsRunOnTheLoop) {
    std::thread::id ranOn;
    std::thread worker([&] { kit::RunLoop::main().post([&] { ranOn = std::this_thread::get_id(); }); });
    bool done = kit::RunLoop::main().runUntil([&] { return ranOn != std::thread::id(); }, 30.0);
    worker.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(RunLoopTest, RunUntilGivesUpAfterItsRealTimeBound) {
    EXPECT_FALSE(kit::RunLoop::main().runUntil([] { return false; }, 0.05));
}

}  // namespace
