#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/foundation/RunLoop.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TableView.h"
#include "kit/ui/UiDriver.h"
#include "net/UseUrlConnect.h"
#include "records/UserInfo.h"
#include "store/ZQFileCenter.h"
#include "tests/support/Device.h"
#include "ui/ZQShowMessage.h"

using Fields = std::vector<std::pair<std::string, std::string>>;

// A launched phone whose user "12" looks at other people: a navigation stack on the window,
// readers of rows, toasts and commands.
class PersonPageFixture : public ::testing::Test {
  protected:
    static constexpr const char* userId = "12";

    void SetUp() override {
        device.launch();
        UserInfo user;
        user.userId = userId;
        ZQFileCenter::sharedFileCenter().saveUserInfo(user);
        navigation = kit::NavigationController::make(std::make_shared<kit::ViewController>());
        device.delegate().window->setRootViewController(navigation);
    }

    // Commands still in flight end by their time-out, so none outlives the test holding its caller.
    void TearDown() override { device.advance(UseUrlConnect::defaultRequestTime); }

    template <class Control = kit::Label>
    static Control* inRow(kit::TableView& table, int section, int row, const std::string& name) {
        auto cell = table.cellForRowAtIndexPath(kit::IndexPath::forRow(row, section));
        return cell ? dynamic_cast<Control*>(cell->findByIdentifier(name)) : nullptr;
    }

    static bool toastShown(const std::string& text) {
        auto texts = ZQShowMessage::toastTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    bool waitForToast(const std::string& text) {
        return device.waitFor([&] { return toastShown(text); });
    }
    // A short real while for replies that should change nothing.
    static void settle() {
        kit::RunLoop::main().runUntil([] { return false; }, 0.3);
    }
    ReceivedCommand awaitCommand(const std::string& opType, std::size_t count = 1) {
        EXPECT_TRUE(server().waitForCommands(opType, count)) << opType;
        auto commands = server().commands(opType);
        return commands.empty() ? ReceivedCommand{} : commands.back();
    }

    kit::UiDriver& ui() { return device.ui(); }
    FakeServer& server() { return device.server(); }

    Device device;
    std::shared_ptr<kit::NavigationController> navigation;
};
