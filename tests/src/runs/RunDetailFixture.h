/*
 * Gives tests a launched phone with a stored user and a navigation stack as the window's root,
 * onto which they push run-details screens. SetUp has to register the screens before it
 * instantiates the first one, and it stores the user before any screen is made. A test then builds
 * a record with run(), opens it with openDetails() and lets waitFor() drive the device until a
 * condition holds.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/foundation/RunLoop.h"
#include "kit/services/LocationService.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Storyboard.h"
#include "net/UseUrlConnect.h"
#include "records/UserInfo.h"
#include "records/ZQSportInfo.h"
#include "runs/RecordDetailsViewController.h"
#include "runs/RunDetailScreens.h"
#include "runs/SportRecordViewController.h"
#include "store/ZQFileCenter.h"
#include "tests/support/PhoneFixture.h"

// A launched phone with a logged-in user whose window shows a navigation stack, ready to open
// the run-details and diary screens.
class RunDetailTest : public PhoneFixture {
  protected:
    static constexpr const char* userId = "1001";

    void SetUp() override {
        // These settings live outside the device object, so they are cleared before launch to keep
        // one test's values from reaching the next.
        kit::LocationService::resetSettings();
        device.launch();
        registerRunDetailScreens(kit::Storyboard::main());
        UserInfo user;
        user.userId = userId;
        ZQFileCenter::sharedFileCenter().saveUserInfo(user);
        navigation = kit::NavigationController::make(
            kit::Storyboard::main().instantiateViewControllerWithIdentifier("MineViewController"));
        navigation->setNavigationBarHidden(true, false);
        device.delegate().window->setRootViewController(navigation);
    }

    // Commands still in flight end by their time-out, so none outlives the test holding its caller.
    void TearDown() override { device.advance(UseUrlConnect::defaultRequestTime); }

    // Only the id and the distance vary. The other figures are fixed texts and are not worked out
    // from the distance.
    static std::shared_ptr<ZQSportInfo> run(const std::string& sportId, const std::string& distance) {
        auto info = std::make_shared<ZQSportInfo>();
        info->sportId = sportId;
        info->distance = distance;
        info->runTime = "00:35:12";
        info->yearTime = "2016-05-02";
        info->startRunTime = "07:01";
        info->endRunTime = "07:36";
        info->calorie = "312";
        info->runSpeed = "10.0";
        info->paces = "6'00''";
        return info;
    }

    std::shared_ptr<RecordDetailsViewController> openDetails(std::shared_ptr<ZQSportInfo> info) {
        auto screen = std::dynamic_pointer_cast<RecordDetailsViewController>(
            kit::Storyboard::main().instantiateViewControllerWithIdentifier("RecordDetailsViewController"));
        // The record is handed over before the push, so the screen has its data by the time it is
        // shown.
        screen->setPassInfo(std::move(info));
        navigation->pushViewController(screen, true);
        return screen;
    }

    // A time-out is recorded as a fatal failure but returns only from this helper, so the calling
    // test goes on to its next line.
    void waitFor(const std::function<bool()>& condition) { ASSERT_TRUE(device.waitFor(condition)); }

    std::shared_ptr<kit::NavigationController> navigation;
};
