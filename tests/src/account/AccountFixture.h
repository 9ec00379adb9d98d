#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "account/AccountScreens.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Storyboard.h"
#include "kit/ui/Window.h"
#include "tests/support/Device.h"
#include "ui/DialogView.h"
#include "ui/ZQShowMessage.h"

using Fields = std::vector<std::pair<std::string, std::string>>;

// A launched phone showing one of the account screens, with readers of what the screens show.
class AccountFixture : public ::testing::Test {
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

    static kit::Window& window() { return *kit::Application::shared().keyWindow(); }
    kit::UiDriver& ui() { return device.ui(); }
    FakeServer& server() { return device.server(); }

    void type(const std::string& field, const std::string& text) { ASSERT_TRUE(ui().type(field, text)); }
    void tap(const std::string& name) { ASSERT_TRUE(ui().tap(name)) << name; }

    static std::string reply(const std::string& elements) { return "<rs>" + elements + "</rs>"; }
    // Waits for the command and for the screen to have read its reply.
    ReceivedCommand awaitCommand(const std::string& opType, std::size_t count = 1) {
        EXPECT_TRUE(server().waitForCommands(opType, count)) << opType;
        auto commands = server().commands(opType);
        return commands.empty() ? ReceivedCommand{} : commands.back();
    }
    bool waitFor(const std::function<bool()>& condition) { return device.waitFor(condition); }

    // The shared message dialog while it stands in a view of the window.
    static bool dialogShown() {
        auto dialog = DialogView::defaultView();
        return dialog->isShown() && dialog->isDescendantOf(window());
    }
    static std::pair<std::string, std::string> dialogTexts() {
        auto dialog = DialogView::defaultView();
        return {dialog->lbTitle->text(), dialog->lbText->text()};
    }
    bool waitForDialog() { return waitFor(dialogShown); }
    static void closeDialog() { DialogView::defaultView()->dismissView(); }

    static bool toastShown(const std::string& text) {
        auto texts = ZQShowMessage::toastTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    bool waitForToast(const std::string& text) {
        return waitFor([&] { return toastShown(text); });
    }
    bool logged(const std::string& part) const {
        const auto& lines = device.logLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    Device device;
};
