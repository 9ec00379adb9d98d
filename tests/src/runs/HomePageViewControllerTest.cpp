/*
 * Runs the home page through whole runs on simulated time, positions and steps, and checks the
 * rows written, the map, the spoken reports and the panel. A run begins with Go and a four-second
 * countdown; after that each accepted fix and each pause, continue and stop writes one row holding
 * the totals so far. The tests use the fixture's helpers in that order, since a run has to be
 * paused before it is stopped. Time moves only when a test advances it or walks, so sums and row
 * counts can be compared exactly.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/services/AnnotationView.h"
#include "kit/ui/Label.h"
#include "kit/ui/Screen.h"
#include "runs/ClipRole.h"
#include "runs/CountdownView.h"
#include "tests/src/runs/RunScreenFixture.h"

namespace {

// Cuts to the whole second before scaling: 12.7 seconds give 12000, not 12700. The run's stored
// times are cut the same way, so they compare equal.
std::int64_t wholeMillisecondsNow() {
    return static_cast<std::int64_t>(std::floor(kit::RunLoop::main().now())) * 1000;
}

// Reads one field from all rows through a pointer to member, in row order, so a whole column can
// be compared in one check.
std::vector<std::int64_t> column(const SKDatabase::Records& rows, kit::Value SportsDiaryRecordInfo::*field) {
    std::vector<std::int64_t> values;
    for (const auto& row : rows) {
        values.push_back(((*row).*field).intValue());
    }
    return values;
}

// The same for fields that are compared as text, where "0" and an empty value must stay apart.
std::vector<std::string> texts(const SKDatabase::Records& rows, kit::Value SportsDiaryRecordInfo::*field) {
    std::vector<std::string> values;
    for (const auto& row : rows) {
        values.push_back(((*row).*field).text());
    }
    return values;
}

TEST_F(RunScreenTest, TheCountdownShowsThreeForTwoSecondsAndTrackingStartsAfterFour) {
    ASSERT_TRUE(device.ui().tap("btnGo"));
    auto overlay = CountdownView::defaultView();
    EXPECT_EQ(overlay->superview(), screen->view().get());
    // The first entry is taken before any time passes, so the list holds the texts at 0, 1, 2 and
    // 3 seconds.
    std::vector<std::string> shown{overlay->lbCountdown->text()};
    for (int second = 0; second < 3; ++second) {
        device.advance(1.0);
        shown.push_back(overlay->lbCountdown->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "3", "2", "1"}));
    // Go is off for the countdown, so no pause row can be written before the run exists.
    EXPECT_FALSE(device.ui().tap("btnGo"));
    // Brings the time to 3.99 seconds, just short of the start; the next 0.01 completes the four.
    device.advance(0.99);
    EXPECT_FALSE(screen->recorder->isRunning);
    EXPECT_EQ(screen->recorder->isPause, HomePageViewController::notRunning);

    device.advance(0.01);
    EXPECT_TRUE(screen->recorder->isRunning);
    EXPECT_EQ(screen->recorder->isPause, 0);
    EXPECT_EQ(overlay->superview(), nullptr);
    EXPECT_TRUE(screen->btnGo->enabled && screen->btnGo->selected);
    EXPECT_EQ(screen->recorder->startTimeTamp, wholeMillisecondsNow());
    EXPECT_EQ(kit::AudioPlayer::playedClips().back(), screen->announcer.voiceArray().at(StartAnnouncement));
    // Starting writes no row by itself; the first one waits for a fix.
    EXPECT_EQ(screen->recorder->lastRow(), nullptr);
}

TEST_F(RunScreenTest, WritesARowPerAcceptedFixAndPerPauseContinueAndStop) {
    startRun();
    fix(origin);
    // Four legs of 300 m a minute apart: the fourth passes the first kilometre.
    kit::Coordinate last = walk(origin, 4, 300, 60);
    pauseRun();
    device.advance(10);
    // A fix while paused writes a row but adds nothing.
    kit::Coordinate whilePaused = walk(last, 1, 300, 60);
    continueRun();
    device.advance(5);
    pauseRun();
    stopRun();

    SKDatabase::Records written = rows();
    // Five fixes, then pause, the fix while paused, continue, pause and stop make ten rows. In
    // isPause, 0 stands for running, 1 for paused and 100 for the stop.
    ASSERT_EQ(written.size(), 10u);
    EXPECT_EQ(column(written, &SportsDiaryRecordInfo::isPause),
              (std::vector<std::int64_t>{0, 0, 0, 0, 0, 1, 1, 0, 1, 100}));
    // Only the crossing fix's row carries the kilometre flag, not the pause row written after it.
    EXPECT_EQ(texts(written, &SportsDiaryRecordInfo::spare1),
              (std::vector<std::string>{"0", "0", "0", "0", "1", "0", "0", "0", "0", "0"}));
    // Four legs of 60 seconds give 240000 ms. The 10 seconds of pause and the 60 of the paused leg
    // are left out, and the 5 seconds after continuing give 245000.
    EXPECT_EQ(column(written, &SportsDiaryRecordInfo::sumTime),
              (std::vector<std::int64_t>{0, 60000, 120000, 180000, 240000, 240000, 240000, 240000, 245000,
                                         245000}));
    for (const auto& row : written) {
        EXPECT_EQ(row->sportCode.intValue(), screen->recorder->startTimeTamp);
        EXPECT_EQ(row->userId.text(), userId);
        EXPECT_EQ(row->spare2.text(), "12.3");
        EXPECT_EQ(row->lastPlace.text(), "");
        EXPECT_EQ(row->spare4.text(), "");
    }
    EXPECT_EQ(written[0]->sumLoc.floatValue(), 0.0);
    EXPECT_NEAR(written[4]->sumLoc.floatValue(), 1200, 1);
    // Row 6 is the fix taken while paused; its 300 m are not in the sum.
    EXPECT_NEAR(written[6]->sumLoc.floatValue(), 1200, 1);
    // Pause, continue and stop rows stand where the latest fix was.
    for (std::size_t i : {6u, 7u, 8u, 9u}) {
        EXPECT_DOUBLE_EQ(written[i]->lat.floatValue(), whilePaused.latitude);
        EXPECT_DOUBLE_EQ(written[i]->lon.floatValue(), whilePaused.longitude);
    }
    EXPECT_EQ(written.back()->lastTime.intValue(), wholeMillisecondsNow());
    EXPECT_DOUBLE_EQ(written.back()->sumLoc.floatValue(), screen->recorder->meter.sumDistance);

    // Green start pin where the run began, purple end pin at the last accepted fix.
    auto start = pinsTitled("起点");
    auto end = pinsTitled("终点");
    ASSERT_EQ(start.size(), 1u);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(start[0]->coordinate, origin);
    EXPECT_EQ(end[0]->coordinate, whilePaused);
    using PinColor = kit::PinAnnotationView::PinColor;
    auto pinColor = [&](const auto& pin) {
        return std::dynamic_pointer_cast<kit::PinAnnotationView>(screen->mapView->viewForAnnotation(*pin))
            ->pinColor;
    };
    EXPECT_EQ(pinColor(start[0]), PinColor::Green);
    EXPECT_EQ(pinColor(end[0]), PinColor::Purple);
    EXPECT_EQ(screen->recorder->isPause, HomePageViewController::notRunning);
    EXPECT_FALSE(screen->recorder->isRunning);
}

TEST_F(RunScreenTest, AnInaccurateFixShowsTheWarningAndCountsForNothing) {
    startRun();
    fix(origin);
    kit::Coordinate far = at(150, 150);
    // An accuracy of 100.5 is refused, while 100.0 further down is still accepted.
    fix(far, 100.5);
    EXPECT_FALSE(screen->imgVWarning->hidden);
    EXPECT_EQ(screen->imgVWarning->displayText(), "warning");
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_EQ(screen->recorder->meter.sumDistance, 0);

    fix(at(160, 160), 100.0);
    EXPECT_TRUE(screen->imgVWarning->hidden);
    ASSERT_EQ(rows().size(), 2u);
    // The distance runs straight from the first fix to the third, so the refused one did not
    // become the new starting point.
    EXPECT_NEAR(rows().back()->sumLoc.floatValue(), kit::Geo::distance(origin, at(160, 160)), 1e-6);
}

TEST_F(RunScreenTest, StagePinsAreMadeOncePerKilometreEachWithOneReport) {
    startRun();
    fix(origin);
    // 16 legs of 210 m: kilometres passed on legs 5, 10 and 15.
    walk(origin, 16, 210, 60);
    // Leaves time for reports still waiting to be spoken, and for an unwanted repeat, before the
    // clips are counted.
    device.advance(60);

    std::vector<kit::Coordinate> flaggedRows;
    for (const auto& row : rows()) {
        // Collects the places of the rows with the kilometre flag; the pins must stand exactly
        // there, in the same order.
        if (row->spare1.text() == "1") {
            flaggedRows.push_back({row->lat.floatValue(), row->lon.floatValue()});
        }
    }
    ASSERT_EQ(flaggedRows.size(), 3u);
    auto stages = pinsTitled("阶段");
    ASSERT_EQ(stages.size(), 3u);
    for (std::size_t i = 0; i < stages.size(); ++i) {
        EXPECT_EQ(stages[i]->coordinate, flaggedRows[i]);
        auto flag = screen->mapView->viewForAnnotation(*stages[i]);
        ASSERT_TRUE(flag);
        // The pin's number is its last subview and counts from 1.
        auto* number = dynamic_cast<kit::Label*>(flag->subviews().back().get());
        ASSERT_TRUE(number);
        EXPECT_EQ(number->text(), std::to_string(i + 1));
    }
    const auto& played = kit::AudioPlayer::playedClips();
    EXPECT_EQ(std::count(played.begin(), played.end(), screen->announcer.voiceArray().at(ReportOpening)), 3);
}

TEST_F(RunScreenTest, ANewRunStartsFromItsOwnFirstFixOnAClearedMap) {
    startRun();
    fix(origin);
    walk(origin, 2, 100, 30);
    pauseRun();
    stopRun();
    ASSERT_EQ(pinsTitled("终点").size(), 1u);

    // The phone is carried 3 km away before the next run.
    device.advance(600);
    kit::Coordinate elsewhere = at(2100, 2100);
    // A fix between the runs moves the known position only. If it counted, the new run would start
    // with the distance from here to its first fix.
    fix(elsewhere);
    startRun();
    kit::Coordinate firstFix = at(2110, 2110);
    fix(firstFix);

    EXPECT_EQ(screen->recorder->meter.sumDistance, 0);
    SKDatabase::Records written = rows();
    // The new run has one row, its first fix, with nothing carried over from the run before.
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0]->sumLoc.floatValue(), 0.0);
    EXPECT_EQ(written[0]->sumTime.intValue(), 0);
    EXPECT_TRUE(pinsTitled("终点").empty());
    auto start = pinsTitled("起点");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0]->coordinate, firstFix);
    ASSERT_TRUE(screen->track->polyLine);
    EXPECT_EQ(screen->track->polyLine->points().size(), 1u);
    // The line of the old run is gone; the one overlay is the new line, which has a single point
    // so far.
    EXPECT_EQ(screen->mapView->overlays().size(), 1u);
}

TEST_F(RunScreenTest, ThePanelShowsSpeedDistanceAndCaloriesInTwoColours) {
    EXPECT_EQ(screen->lbSpeed->text(), "0 KM/h");
    startRun();
    fix(origin);
    device.advance(750);
    // Equal offsets on both axes, so the diagonal is 2500 m.
    kit::Coordinate end = at(2500 / std::sqrt(2.0), 2500 / std::sqrt(2.0));
    ASSERT_NEAR(kit::Geo::distance(origin, end), 2500, 0.5);
    fix(end);
    // 2.5 km in 750 seconds, which is 0.2083 hours, gives 12.0 km/h.
    EXPECT_EQ(screen->lbSpeed->text(), "12.0 KM/h");
    EXPECT_EQ(screen->lbDistance->text(), "2.50 Km");
    EXPECT_EQ(screen->smallDistanceLab->text(), "2.50 Km");
    EXPECT_EQ(screen->lbCalore->text(), "175 Ka");
    // Each range is a start and a length: the four characters of "12.0" in grey, then the five of
    // " KM/h" in blue.
    EXPECT_EQ(
        screen->lbSpeed->colorRanges(),
        (std::vector<kit::Label::ColorRange>{{{0, 4}, kit::Color::rgba(75 / 255.0, 76 / 255.0, 77 / 255.0)},
                                             {{4, 5}, kit::Color::rgba(3 / 255.0, 150 / 255.0, 1.0)}}));
}

TEST_F(RunScreenTest, PausedWalkingAddsNothingAndTheRunGoesOnFromWhereItStopped) {
    startRun();
    fix(origin);
    kit::Coordinate here = walk(origin, 1, 300, 60);
    pauseRun();
    const double atPause = screen->recorder->meter.sumDistance;
    const std::vector<std::string> panel{screen->lbSpeed->text(), screen->lbDistance->text(),
                                         screen->lbCalore->text()};
    here = walk(here, 1, 290, 60);
    // First fix, leg, pause and paused fix. The last row keeps the sum from the pause.
    ASSERT_EQ(rows().size(), 4u);
    EXPECT_EQ(rows().back()->isPause.intValue(), 1);
    EXPECT_DOUBLE_EQ(rows().back()->sumLoc.floatValue(), atPause);
    EXPECT_DOUBLE_EQ(screen->recorder->meter.sumDistance, atPause);
    EXPECT_EQ((std::vector<std::string>{screen->lbSpeed->text(), screen->lbDistance->text(),
                                        screen->lbCalore->text()}),
              panel);

    continueRun();
    walk(here, 1, 100, 60);
    // The paused fix still became the latest position. So the next leg adds its own 100 m, without
    // the 290 m walked during the pause.
    EXPECT_NEAR(screen->recorder->meter.sumDistance, atPause + 100, 0.5);
}

TEST_F(RunScreenTest, LeavingTheTabKeepsARunsFixesAndOtherwiseStopsThem) {
    startRun();
    fix(origin);
    showTab(0);
    // The run tab is not showing here, yet both legs are written, summed and drawn.
    kit::Coordinate away = walk(origin, 2, 100, 30);
    EXPECT_EQ(rows().size(), 3u);
    EXPECT_NEAR(screen->recorder->meter.sumDistance, 200, 0.5);
    ASSERT_TRUE(screen->track->polyLine);
    EXPECT_EQ(screen->track->polyLine->points().size(), 3u);

    showTab(runTab);
    away = walk(away, 1, 100, 30);
    pauseRun();
    stopRun();
    showTab(0);
    fix(at(900, 900));
    // After the stop the hidden screen receives no more fixes, so its position stays where the
    // run's last one was.
    EXPECT_EQ(screen->nowLocation->coordinate, away);
}

TEST_F(RunScreenTest, StepsCountEachRunningSegmentOnce) {
    walkSteps(1000);  // earlier in the day
    startRun();
    fix(origin);
    walkSteps(100);
    kit::Coordinate here = walk(origin, 1, 50, 10);
    pauseRun();
    walkSteps(7);  // counted late, within the second after the pause
    device.advance(1.0);
    walkSteps(50);  // while paused
    here = walk(here, 1, 50, 10);
    continueRun();
    walkSteps(30);
    here = walk(here, 1, 50, 10);
    pauseRun();
    device.advance(0.5);
    stopRun();  // before the pause's second is over

    // The rows are first fix, fix, pause, paused fix, continue, fix, pause, stop. 100 steps become
    // 107 with the late 7, the 50 taken while paused are dropped, and 30 more give 137. Stopping
    // before the second is over must not add the last segment twice.
    EXPECT_EQ(texts(rows(), &SportsDiaryRecordInfo::spare3),
              (std::vector<std::string>{"0", "100", "100", "107", "107", "137", "137", "137"}));
}

TEST_F(RunScreenTest, ARunStartedBeforeTheFirstStepCountIsNotCreditedWithTheDaysSteps) {
    walkSteps(1000);
    StepCounter::defaultStepCounter().startPedometerUpdatesFromDate(
        AppDelegate::startOfLocalDay(kit::RunLoop::main().now()));
    // Makes sure that the counter has no value yet, which is the case under test.
    ASSERT_FALSE(StepCounter::defaultStepCounter().numberOfSteps());
    startRun();
    walkSteps(20);
    fix(origin);
    walkSteps(30);
    walk(origin, 1, 50, 10);
    // The first count to arrive, 1020, becomes the base of the run, so the first row shows 0. The
    // next count of 1050 gives 30.
    EXPECT_EQ(texts(rows(), &SportsDiaryRecordInfo::spare3), (std::vector<std::string>{"0", "30"}));
}

// The views' bottom edges above the screen's: the map's, the fold arrow's and the panel's.
std::vector<double> bottomsOf(const HomePageViewController& screen) {
    // Measuring from the bottom makes the expected numbers independent of the screen's height. 0
    // means on the lower edge, and a negative number means pushed below it.
    const double height = kit::Screen::mainScreen().height();
    std::vector<double> bottoms;
    for (const kit::View* view :
         std::initializer_list<const kit::View*>{screen.mapView, screen.pointImg, screen.timePanelView}) {
        bottoms.push_back(height - view->frame().maxY());
    }
    return bottoms;
}

TEST_F(RunScreenTest, ThePanelFoldsSixSecondsAfterGoAndUnfoldsByHand) {
    EXPECT_EQ(bottomsOf(*screen), (std::vector<double>{317, 317, 0}));
    EXPECT_DOUBLE_EQ(screen->timePanelView->frame().height(), 317) << "open, the map meets the panel";
    ASSERT_TRUE(device.ui().tap("btnGo"));
    device.advance(6.0);
    // The frames and mapBottomWidth have their folded values as soon as the animation starts;
    // isPoint and bottomWidth follow when it ends 0.3 seconds later.
    EXPECT_DOUBLE_EQ(screen->panel->mapBottomWidth, 88);
    // Folded, the panel's top meets the map's bottom, on the small strip.
    EXPECT_EQ(bottomsOf(*screen), (std::vector<double>{88, 88, 88 - 317}));
    EXPECT_DOUBLE_EQ(screen->smallView->frame().minY(), kit::Screen::mainScreen().height() - 88);
    EXPECT_FALSE(screen->panel->isPoint);  // until the animation ends
    device.advance(0.3);
    EXPECT_TRUE(screen->panel->isPoint);
    EXPECT_DOUBLE_EQ(screen->panel->bottomWidth, 88);
    EXPECT_TRUE(device.ui().isShown("upSmallLab"));
    EXPECT_EQ(screen->pointImg->displayText(), "point_up");

    // The same button unfolds the panel. The small strip goes at once, and the other values are
    // back at their start after the animation.
    ASSERT_TRUE(device.ui().tap("doPointBtn:"));
    EXPECT_FALSE(device.ui().isShown("upSmallLab"));
    device.advance(0.3);
    EXPECT_FALSE(screen->panel->isPoint);
    EXPECT_DOUBLE_EQ(screen->panel->bottomWidth, 317);
    EXPECT_DOUBLE_EQ(screen->panel->timeBottomWidth, 0);
    EXPECT_EQ(bottomsOf(*screen), (std::vector<double>{317, 317, 0}));
    EXPECT_EQ(screen->pointImg->displayText(), "point_down");
}

}  // namespace
