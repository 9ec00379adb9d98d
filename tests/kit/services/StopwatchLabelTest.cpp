/*
 * Checks a stopwatch label's text format and its counting against the main loop's clock. The
 * fixture installs a manual clock, so time passes only when a test calls advance().
 */
#include "kit/services/StopwatchLabel.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

class StopwatchLabelTest : public ::testing::Test {
  protected:
    void SetUp() override { RunLoop::main().reset(std::make_shared<ManualClock>()); }

    void advance(double seconds) { RunLoop::main().advance(seconds); }
};

TEST(StopwatchFormat, ShowsHoursMinutesAndSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Fractions are cut off, not rounded (59.99 shows 59), and hours run on past a day: 90061 = 25
    // × 3600 + 60 + 1.
    for (const Case& c : {Case{0, "00:00:00"}, Case{59.99, "00:00:59"}, Case{61, "00:01:01"},
                          Case{3600, "01:00:00"}, Case{90061, "25:01:01"}}) {
        EXPECT_EQ(StopwatchLabel::format(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(StopwatchLabelTest, CountsOnTheLoopsClockWhileStarted) {
    StopwatchLabel clock;
    EXPECT_EQ(clock.text(), "00:00:00");
    advance(5);
    EXPECT_EQ(clock.text(), "00:00:00") << "not started";

    clock.start();
    advance(0.5);
    EXPECT_EQ(clock.text(), "00:00:00");
    advance(0.5);
    EXPECT_EQ(clock.text(), "00:00:01");
    advance(64);
    EXPECT_EQ(clock.text(), "00:01:05");
    EXPECT_NEAR(clock.timeCounted(), 65, 1e-6);
}

TEST_F(StopwatchLabelTest, PauseHoldsTheCountAndStartGoesOnFromIt) {
    StopwatchLabel clock;
    clock.start();
    advance(10.4);
    clock.pause();
    advance(30);
    EXPECT_EQ(clock.text(), "00:00:10");
    EXPECT_NEAR(clock.timeCounted(), 10.4, 1e-6);

    // The 30 seconds spent paused are left out: 10.4 + 0.6 = 11. The fraction held at the pause
    // must survive, or the text would still show 10.
    clock.start();
    advance(0.6);
    EXPECT_EQ(clock.text(), "00:00:11");
    EXPECT_TRUE(clock.isCounting());
}

TEST_F(StopwatchLabelTest, ResetAndAddedTimeAsAResumedRunUsesThem) {
    StopwatchLabel clock;
    clock.start();
    advance(42);
    clock.reset();
    EXPECT_EQ(clock.text(), "00:00:00");
    advance(2);
    EXPECT_EQ(clock.text(), "00:00:02") << "a counting clock goes on after a reset";

    // Restore a run of 1815 seconds, frozen until Go.
    clock.reset();
    // The clock is still counting after the reset, so it is paused before time moves on. 1815 s is
    // 30:15, and 45 s more make 31:00.
    clock.addTimeCounted(1815);
    clock.pause();
    advance(100);
    EXPECT_EQ(clock.text(), "00:30:15");
    clock.start();
    advance(45);
    EXPECT_EQ(clock.text(), "00:31:00");
}

}  // namespace
}  // namespace kit
