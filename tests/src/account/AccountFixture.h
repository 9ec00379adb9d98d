#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "account/AccountScreens.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Storyboard.h"
#include "kit/ui/Window.h"
#include "tests/support/PhoneFixture.h"
#include "ui/DialogView.h"
#include "ui/ZQShowMessage.h"

// A launched phone showing one of the account screens, with readers of what the screens show.
class AccountFixture : public PhoneFixture {
  protected:
    void SetUp() override {
        device.launch();
        registerAccountScreens(kit::Storyboard::main());
    }

    // The screen of that storyboard id as the window's root, inside a navigation stack.
    template <class Screen>
    Screen& show(const std::string& storyboardId) {
        auto screen = kit::Storyboard::main().instantiateViewControllerWithIdentifier(storyboardId);
        window().setRootViewController(kit::NavigationController::make(screen));
        return dynamic_cast<Screen&>(*screen);
    }

    void type(const std::string& field, const std::string& text) { ASSERT_TRUE(ui().type(field, text)); }
    void tap(const std::string& name) { ASSERT_TRUE(ui().tap(name)) << name; }

    // Waits for the command and for the screen to have read its reply.
    ReceivedCommand awaitCommand(const std::string& opType, std::size_t count = 1) {
        EXPECT_TRUE(server().waitForCommands(opType, count)) << opType;
        auto commands = server().commands(opType);
        return commands.empty() ? ReceivedCommand{} : commands.back();
    }
    static void closeDialog() { DialogView::defaultView()->dismissView(); }

    // The control or input is shown taking no taps while a write is in flight: `screen` flags it
    // disabled, and a tap or typing is refused.
    void expectTakesNoTaps(const std::string& name) {
        kit::UiResult tapped = ui().tap(name);
        EXPECT_FALSE(tapped) << name;
        EXPECT_NE(tapped.message.find("is disabled"), std::string::npos) << tapped.message;
        EXPECT_TRUE(flaggedDisabled(name)) << ui().describeScreen();
    }
    bool flaggedDisabled(const std::string& name) {
        std::istringstream lines(ui().describeScreen());
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with(name + " ") && line.find("disabled") != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};
