/*
 * Checks how a pedometer counts and reports steps, with a manual clock in the main loop and steps
 * fed in by hand. Handlers are expected to run off the main thread, so the fixture's handler only
 * posts each reading to the main loop, and a test runs that loop until enough readings have
 * arrived. The list of readings is thus touched by the main thread alone. Device state is shared
 * by all pedometers, so it is reset before and after each test.
 */
#include "kit/services/Pedometer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "kit/foundation/RunLoop.h"

namespace kit {
namespace {

class PedometerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RunLoop::main().reset(std::make_shared<ManualClock>());
        Pedometer::resetDevice();
    }
    void TearDown() override { Pedometer::resetDevice(); }

    // A handler as the application writes one: it hands the count to the main loop.
    Pedometer::Handler postingHandler() {
        return [this](const PedometerData& data) {
            // The loop's block takes the reading by value, because it runs after this handler has
            // returned and the reference may be gone.
            if (std::this_thread::get_id() == mainThread) {
                ++callsOnMainThread;
            }
            RunLoop::main().post([this, data] { counts.push_back(data); });
        };
    }
    bool waitForCounts(std::size_t n) {
        return RunLoop::main().runUntil([&] { return counts.size() >= n; }, 30.0);
    }

    std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> callsOnMainThread{0};
    std::vector<PedometerData> counts;
};

TEST_F(PedometerTest, CountsStepsSinceTheStartDateOnItsOwnThread) {
    double midnight = RunLoop::main().now() - 3600;
    // These 40 steps fall after the start date, so the first reading is 40 + 12 = 52 and the
    // second 52 + 3 = 55: each reading is a running total, not a difference.
    Pedometer::deliverSteps(40);  // walked this morning, before the application started
    RunLoop::main().advance(10);

    Pedometer pedometer;
    pedometer.startPedometerUpdatesFromDate(midnight, postingHandler());
    Pedometer::deliverSteps(12);
    ASSERT_TRUE(waitForCounts(1));
    RunLoop::main().advance(5);
    Pedometer::deliverSteps(3);
    ASSERT_TRUE(waitForCounts(2));

    EXPECT_EQ(callsOnMainThread, 0);
    EXPECT_EQ(counts[0].numberOfSteps, 52);
    EXPECT_EQ(counts[1].numberOfSteps, 55);
    EXPECT_EQ(counts[1].startDate, midnight);
    EXPECT_EQ(counts[1].endDate, RunLoop::main().now());
}

TEST_F(PedometerTest, StepsBeforeTheStartDateDoNotCount) {
    Pedometer::deliverSteps(100);
    RunLoop::main().advance(60);
    Pedometer pedometer;
    pedometer.startPedometerUpdatesFromDate(RunLoop::main().now(), postingHandler());
    Pedometer::deliverSteps(7);
    ASSERT_TRUE(waitForCounts(1));
    EXPECT_EQ(counts[0].numberOfSteps, 7);
}

TEST_F(PedometerTest, StoppedOrUnavailablePedometersStaySilent) {
    Pedometer stopped;
    stopped.startPedometerUpdatesFromDate(0, postingHandler());
    stopped.stopPedometerUpdates();
    EXPECT_FALSE(stopped.isUpdating());

    Pedometer::setStepCountingAvailable(false);
    Pedometer unavailable;
    unavailable.startPedometerUpdatesFromDate(0, postingHandler());
    EXPECT_FALSE(unavailable.isUpdating());

    Pedometer::deliverSteps(5);
    // A live pedometer proves the step went out before we look at the silent ones.
    Pedometer::setStepCountingAvailable(true);
    Pedometer witness;
    std::atomic<bool> witnessed{false};
    // Sets its own flag rather than using the posting handler, so that anything in counts can only
    // come from the two silent pedometers.
    witness.startPedometerUpdatesFromDate(0, [&](const PedometerData&) { witnessed = true; });
    Pedometer::deliverSteps(1);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return witnessed.load(); }, 30.0))
        << "the witness heard no step within 30 s";
    // One more pass runs a block that a silent pedometer might have posted, so an empty list means
    // something.
    RunLoop::main().runOnce();
    EXPECT_TRUE(counts.empty());
}

TEST_F(PedometerTest, ASecondStartReplacesTheHandlerAndDate) {
    Pedometer pedometer;
    std::atomic<int> oldCalls{0};
    pedometer.startPedometerUpdatesFromDate(0, [&](const PedometerData&) { ++oldCalls; });
    Pedometer::deliverSteps(20);
    RunLoop::main().advance(1);
    pedometer.startPedometerUpdatesFromDate(RunLoop::main().now(), postingHandler());
    Pedometer::deliverSteps(2);
    ASSERT_TRUE(waitForCounts(1));
    EXPECT_EQ(counts[0].numberOfSteps, 2);
    // The 20 steps may or may not reach the old handler before it is replaced, so zero and one are
    // both right; two would mean it also heard the later steps.
    EXPECT_LE(oldCalls, 1);
}

}  // namespace
}  // namespace kit
