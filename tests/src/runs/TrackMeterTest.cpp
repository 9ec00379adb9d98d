/*
 * Checks how location fixes add up to a run's distance, and how distance and time turn into the
 * texts shown to the runner. A test puts a reference fix in preLocation, measures another at a
 * known offset, and reads the outcome and the meter's state. An accepted fix adds its distance to
 * sumDistance, joins locationArrayM and becomes the next reference; a dropped one leaves the
 * distance and the reference as they were.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kit/services/Geo.h"
#include "runs/RunFigures.h"
#include "runs/TrackMeter.h"

namespace {

constexpr kit::Coordinate origin{31.2304, 121.4737};

// The default accuracy of 5 m is well inside the limit of 100 m, so accuracy plays no part unless
// a test passes its own.
kit::Location fixAt(kit::Coordinate where, double accuracy = 5.0) {
    kit::Location fix;
    fix.coordinate = where;
    fix.horizontalAccuracy = accuracy;
    return fix;
}

// About `metres` from `from`, moving north-east so both coordinates change.
kit::Coordinate diagonal(kit::Coordinate from, double metres) {
    // Equal legs north and east: 50 m gives about 35.36 m each way. Both coordinates have to
    // change, because the meter takes a fix that shares one of them with the reference for no
    // move.
    const double side = metres / std::sqrt(2.0);
    return kit::Geo::offsetEast(kit::Geo::offsetNorth(from, side), side);
}

TEST(TrackMeterTest, DropsFixesLessAccurateThanAHundredMetres) {
    struct Case {
        double accuracy;
        TrackMeter::Outcome outcome;
    };
    // The limit itself is accepted: 100.0 passes and 100.1 does not. The 50 m step keeps the
    // five-metre rule out of the result.
    for (const Case& c :
         {Case{5.0, TrackMeter::Outcome::Accepted}, Case{100.0, TrackMeter::Outcome::Accepted},
          Case{100.1, TrackMeter::Outcome::Inaccurate}}) {
        TrackMeter meter;
        meter.preLocation = fixAt(origin);
        TrackMeter::Step step = meter.measure(fixAt(diagonal(origin, 50), c.accuracy), true);
        EXPECT_EQ(step.outcome, c.outcome) << c.accuracy;
        EXPECT_EQ(meter.locationArrayM.size(), c.outcome == TrackMeter::Outcome::Accepted ? 1u : 0u);
    }
}

TEST(TrackMeterTest, DropsStepsUnderFiveMetresOnceTheStartPinExists) {
    struct Case {
        double metres;
        bool hasStartPin;
        TrackMeter::Outcome outcome;
    };
    // The case just above the limit is 5.01 and not 5, because diagonal() is only approximate and
    // could land on either side. Without a start pin, even 4.9 m is accepted.
    for (const Case& c :
         {Case{4.9, true, TrackMeter::Outcome::TooClose}, Case{5.01, true, TrackMeter::Outcome::Accepted},
          Case{4.9, false, TrackMeter::Outcome::Accepted}}) {
        TrackMeter meter;
        meter.preLocation = fixAt(origin);
        kit::Location fix = fixAt(diagonal(origin, c.metres));
        EXPECT_EQ(meter.measure(fix, c.hasStartPin).outcome, c.outcome) << c.metres << " " << c.hasStartPin;
        const bool accepted = c.outcome == TrackMeter::Outcome::Accepted;
        EXPECT_NEAR(meter.sumDistance, accepted ? c.metres : 0.0, 0.01);
        EXPECT_EQ(meter.preLocation->coordinate, accepted ? fix.coordinate : origin);
    }
}

// Both fixes are measured from the origin. Had the dropped one at 4 m become the reference, the
// fix at 8 m would be a step of 4 m and be dropped too.
TEST(TrackMeterTest, ADroppedFixLeavesTheReferenceForTheNextOne) {
    TrackMeter meter;
    meter.preLocation = fixAt(origin);
    ASSERT_EQ(meter.measure(fixAt(diagonal(origin, 4)), true).outcome, TrackMeter::Outcome::TooClose);
    kit::Coordinate further = diagonal(origin, 8);
    ASSERT_EQ(meter.measure(fixAt(further), true).outcome, TrackMeter::Outcome::Accepted);
    EXPECT_NEAR(meter.sumDistance, kit::Geo::distance(origin, further), 1e-9);
}

TEST(TrackMeterTest, FlagsTheStepThatPassesAWholeKilometre) {
    struct Case {
        double before;
        double step;
        bool crossed;
    };
    // The flag tells whether the count of whole kilometres went up: 995 + 6 = 1001 crosses, 1500 +
    // 400 = 1900 does not. 1999 + 1200 = 3199 passes two marks in one step and still gives a
    // single flag.
    for (const Case& c : {Case{995, 6, true}, Case{0, 999, false}, Case{1500, 400, false},
                          Case{1999, 1200, true}, Case{2990, 20, true}}) {
        TrackMeter meter;
        meter.preLocation = fixAt(origin);
        meter.sumDistance = c.before;
        TrackMeter::Step step = meter.measure(fixAt(diagonal(origin, c.step)), true);
        ASSERT_EQ(step.outcome, TrackMeter::Outcome::Accepted);
        EXPECT_EQ(step.crossedKilometre, c.crossed) << c.before << " + " << c.step;
    }
    // 999.9 m and a 0.2 m step: the step is dropped, so nothing is crossed.
    TrackMeter meter;
    meter.preLocation = fixAt(origin);
    meter.sumDistance = 999.9;
    TrackMeter::Step step = meter.measure(fixAt(diagonal(origin, 0.2)), true);
    EXPECT_EQ(step.outcome, TrackMeter::Outcome::TooClose);
    EXPECT_FALSE(step.crossedKilometre);
}

TEST(TrackMeterTest, AFixWithOneCoordinateOfTheReferenceIsNoMove) {
    TrackMeter meter;
    // Without a reference, a fix counts as a move. With one, latitude and longitude must both
    // differ: 3000 m due north is no move, 1 m to the north-east is.
    EXPECT_TRUE(meter.movedFromReference(fixAt(origin)));
    meter.preLocation = fixAt(origin);
    EXPECT_FALSE(meter.movedFromReference(fixAt(kit::Geo::offsetNorth(origin, 3000))));
    EXPECT_FALSE(meter.movedFromReference(fixAt(kit::Geo::offsetEast(origin, 3000))));
    EXPECT_TRUE(meter.movedFromReference(fixAt(diagonal(origin, 1))));
}

TEST(TrackMeterTest, RestartForgetsReferenceDistanceAndPositions) {
    TrackMeter meter;
    meter.preLocation = fixAt(origin);
    ASSERT_EQ(meter.measure(fixAt(diagonal(origin, 50)), true).outcome, TrackMeter::Outcome::Accepted);
    // If the old reference survived the restart, the fix 3000 m from the origin would add its
    // distance instead of leaving the sum at 0.
    meter.restart();
    EXPECT_FALSE(meter.preLocation);
    EXPECT_EQ(meter.sumDistance, 0);
    EXPECT_TRUE(meter.locationArrayM.empty());
    // The first fix of the new run is its own reference: no distance yet.
    EXPECT_EQ(meter.measure(fixAt(diagonal(origin, 3000)), false).outcome, TrackMeter::Outcome::Accepted);
    EXPECT_EQ(meter.sumDistance, 0);
}

TEST(RunFiguresTest, FormatsSpeedDistanceAndCalories) {
    struct Case {
        double metres;
        double seconds;
        const char* speed;
        const char* distance;
        const char* calories;
    };
    // Speed is in km/h: 2500 m in 750 s is 12.0. Calories come to 70 for each kilometre, rounded:
    // 2.5 km gives 175, and 10.4 m gives 0.728, shown as 1. A time of zero and a distance of 10 m
    // give plain "0" texts without decimals.
    for (const Case& c :
         {Case{2500, 750, "12.0", "2.50", "175"}, Case{10, 100, "0", "0", "0"}, Case{10.5, 0, "0", "0", "0"},
          Case{10.4, 3, "12.5", "0.01", "1"}, Case{5003, 1815, "9.9", "5.00", "350"}}) {
        RunFigures figures = RunFigures::of(c.metres, c.seconds);
        EXPECT_EQ(figures.speed, c.speed) << c.metres << " m in " << c.seconds << " s";
        EXPECT_EQ(figures.distance, c.distance) << c.metres << " m in " << c.seconds << " s";
        EXPECT_EQ(figures.calories, c.calories) << c.metres << " m in " << c.seconds << " s";
    }
}

}  // namespace
