#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/RunLoop.h"
#include "kit/services/AudioPlayer.h"
#include "kit/services/DeviceLocation.h"
#include "kit/services/Geo.h"
#include "kit/services/LocationService.h"
#include "kit/services/Pedometer.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Storyboard.h"
#include "kit/ui/TabBarController.h"
#include "records/UserInfo.h"
#include "runs/HomePageViewController.h"
#include "runs/RunScreens.h"
#include "runs/StepCounter.h"
#include "store/ZQFileCenter.h"
#include "tests/support/Device.h"
#include "ui/FrameHandles.h"

// A launched phone with a logged-in user, showing the run tab of the tab frame at the origin.
class RunScreenTest : public ::testing::Test {
  protected:
    static constexpr int runTab = 1;
    static constexpr const char* userId = "1001";
    // Somewhere in Shanghai.
    static constexpr kit::Coordinate origin{31.2304, 121.4737};

    void SetUp() override {
        kit::DeviceLocation::shared().reset();
        kit::LocationService::resetSettings();
        kit::AudioPlayer::clearPlayedClips();
        // Launch starts the step counter through what the runs registered.
        registerRunScreens(kit::Storyboard::main());
        device.launch();
        registerRunScreens(kit::Storyboard::main());
        logIn(userId);
        openRunTab();
        // Where the phone is when the screen is first shown.
        fix(origin);
    }

    static void logIn(const std::string& id) {
        UserInfo user;
        user.userId = id;
        ZQFileCenter::sharedFileCenter().saveUserInfo(user);
    }

    // A new tab frame showing the run tab, as after launch and login.
    void openRunTab() {
        auto frame =
            kit::Storyboard::main().instantiateViewControllerWithIdentifier("VantuTabBarViewController");
        tabs = std::dynamic_pointer_cast<kit::TabBarController>(frame);
        auto navigation = kit::NavigationController::make(frame);
        navigation->setNavigationBarHidden(true, false);
        device.delegate().window->setRootViewController(navigation);
        showTab(runTab);
        screen = std::dynamic_pointer_cast<HomePageViewController>(tabs->viewControllers().at(runTab));
        ASSERT_TRUE(screen);
    }

    // The process is killed and started again on the same sandbox; the run tab is opened anew.
    void relaunch() {
        screen.reset();
        tabs.reset();
        kit::Application::shared().reset();
        device.launch();
        registerRunScreens(kit::Storyboard::main());
        openRunTab();
    }

    void showTab(int index) { tabs->setSelectedIndex(index); }

    // Go, and the four seconds of the countdown.
    void startRun() {
        ASSERT_TRUE(device.ui().tap("btnGo"));
        device.advance(4.0);
        ASSERT_TRUE(screen->recorder->isRunning);
    }
    void pauseRun() { ASSERT_TRUE(device.ui().tap("btnGo")); }
    void continueRun() { ASSERT_TRUE(device.ui().tap("doBtnContinue:")); }
    void stopRun() { ASSERT_TRUE(device.ui().tap("doBtnStop:")); }

    // A place north and east of the origin, in metres (a fix due north or east of the last one
    // would not count as a move).
    static kit::Coordinate at(double north, double east) {
        return kit::Geo::offsetEast(kit::Geo::offsetNorth(origin, north), east);
    }
    static void fix(kit::Coordinate where, double accuracy = 5.0, double altitude = 12.34) {
        kit::DeviceLocation::shared().deliverFix(where, accuracy, altitude);
    }
    // Walks diagonally from `from` in legs of about `leg` metres, one fix a leg, `secondsPerLeg`
    // apart; returns where it ended.
    kit::Coordinate walk(kit::Coordinate from, int legs, double leg, double secondsPerLeg) {
        const double side = leg / std::sqrt(2.0);
        for (int i = 0; i < legs; ++i) {
            device.advance(secondsPerLeg);
            from = kit::Geo::offsetEast(kit::Geo::offsetNorth(from, side), side);
            fix(from);
        }
        return from;
    }

    SKDatabase::Records rows() {
        return FrameHandles::current()
            .database->selectAllSportsDiaryRecordFromTable("tbRecord", screen->recorder->startTimeTamp)
            .value_or(SKDatabase::Records{});
    }

    // The pedometer counts the steps; the counter hears of them on the main loop.
    void walkSteps(std::int64_t count) {
        auto before = StepCounter::defaultStepCounter().count().value_or(0);
        kit::Pedometer::deliverSteps(count);
        ASSERT_TRUE(device.waitFor(
            [&] { return StepCounter::defaultStepCounter().count().value_or(0) >= before + count; }));
    }

    // A track row put straight into the table, as the screen writes it.
    struct Row {
        std::int64_t sportCode = 0;
        std::string user = userId;
        kit::Coordinate where{0, 0};
        std::int32_t isPause = 0;
        double sumLoc = 0;
        std::int64_t sumTime = 0;
        std::string altitude = "0.0";
        std::string steps = "0";
        std::string kilometreFlag = "0";
    };
    void writeRow(const Row& row) {
        ASSERT_TRUE(FrameHandles::current().database->insertDictionary(
            kit::Value(
                kit::Value::Dictionary{{"sportCode", static_cast<long long>(row.sportCode)},
                                       {"userId", row.user},
                                       {"lat", row.where.latitude},
                                       {"lon", row.where.longitude},
                                       {"isPause", row.isPause},
                                       {"sumLoc", row.sumLoc},
                                       {"lastTime", static_cast<long long>(row.sportCode + row.sumTime)},
                                       {"lastPlace", ""},
                                       {"sumTime", static_cast<long long>(row.sumTime)},
                                       {"spare1", row.kilometreFlag},
                                       {"spare2", row.altitude},
                                       {"spare3", row.steps},
                                       {"spare4", ""}}),
            "tbRecord"));
    }

    std::vector<std::shared_ptr<kit::PointAnnotation>> pinsTitled(const std::string& title) const {
        std::vector<std::shared_ptr<kit::PointAnnotation>> pins;
        for (const auto& pin : screen->mapView->annotations()) {
            if (pin->title == title) {
                pins.push_back(pin);
            }
        }
        return pins;
    }

    Device device;
    std::shared_ptr<kit::TabBarController> tabs;
    std::shared_ptr<HomePageViewController> screen;
};
