#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScriptedPhone.h"
#include "account/MineViewController.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Storyboard.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/Window.h"

namespace {

struct DraftScreen {
    const char* name;
    // From the tab frame to the screen.
    const char* road;
    // From the screen under it back to it.
    const char* reopen;
    const char* opType;
    const char* textField;
};

const char* const circleHome = "tab 0\nwait 1\nrow tableView 0 1\nwait 1\nrow mineTableView 0\nwait 1\n";

const DraftScreen friendChat{"FriendChat",
                             "tab 0\nwait 1\nrow tableView 1 1\nwait 1\nrow recentTable 0\nwait 1\n",
                             "row recentTable 0\nwait 1\n", "addMessage", "msgText"};
const DraftScreen room{"Room", "scroll tableView 4\nrow tableView 4\nwait 1\n",
                       "scroll tableView 4\nrow tableView 4\nwait 1\n", "sendChatSociaty", "msg"};
const DraftScreen post{"Post", "row tableView 3\nwait 1\nrow totalTable 0\nwait 1\n",
                       "row totalTable 0\nwait 1\n", "addPostComment", "content"};
const DraftScreen floorOfReply{
    "Floor",
    "row tableView 3\nwait 1\nrow totalTable 0\nwait 1\nscroll tableView 2\nrow tableView 2\nwait 1\n",
    "scroll tableView 2\nrow tableView 2\nwait 1\n", "addPostCommentReply", "content"};

enum class Leaving {
    // The back gesture.
    Back,
    // A notification's screen is pushed over it, then it is taken out from under that screen, as a
    // writer closing itself is.
    RemovedUnderPushedScreen,
    // The runner logs out (the profile's 退出 confirmed; no finger reaches it from a screen over the
    // tab frame), then in again.
    Logout,
    // Its whole stack is let go, nothing popped, for a new tab frame.
    StackLetGo,
};

struct LeftCase {
    const DraftScreen* screen;
    Leaving leaving;
};

// The runner on the canned server, the screens' texts refused until they have gone.
class LeftScreenDraftsSimTest : public ::testing::TestWithParam<LeftCase>, protected ScriptedPhone {
  protected:
    void SetUp() override {
        answerAsTheCannedServer();
        // A reply of the post screen goes out after an upload of no picture.
        device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt></rs>"));
        run(std::string(loginScript));
    }

    std::string road(const DraftScreen& screen) const {
        const bool inCircle = &screen != &friendChat;
        return (inCircle ? std::string(circleHome) : std::string()) + screen.road;
    }

    // A text written and sent on a screen of the conversation, left, then a second written on it
    // opened again: both are refused while it is open, so the bar shows the first and the second
    // waits behind it.
    void twoTextsFailOnTheOpenScreen(const DraftScreen& screen) {
        device.server().reply(screen.opType, FakeReply::xml("<rs><rt>1</rt></rs>"));
        const std::string hold = std::string("net hold ") + screen.opType + "\n";
        run(road(screen) + hold + "type inputText 第一条\ntap senderButton\nwait 1\nback\nwait 1\n" +
            screen.reopen + hold + "type inputText 第二条\ntap senderButton\nwait 1\n");
        ASSERT_TRUE(device.server().waitForCommands(screen.opType, 2, Device::ioBoundSeconds));
        run(std::string("net release ") + screen.opType + "\nwait 1\n");
        ASSERT_EQ(bar(), "inputText textview \"第一条\"");
    }

    static kit::NavigationController& stack() {
        return dynamic_cast<kit::NavigationController&>(
            *kit::Application::shared().keyWindow()->rootViewController());
    }

    // Leaves the screen shown, then opens a screen of the same conversation again.
    void leaveAndReopen(const DraftScreen& screen, Leaving leaving) {
        switch (leaving) {
            case Leaving::Back:
                run(std::string("back\nwait 1\n") + screen.reopen);
                break;
            case Leaving::RemovedUnderPushedScreen: {
                const auto left = device.topScreen()->shared_from_this();
                run("background\npush {\"type\":22}\nwait 1\n");
                ASSERT_EQ(device.topScreenName(), "ChatHomeViewController");
                stack().removeViewController(*left, false);
                run(std::string("back\nwait 1\n") + screen.reopen);
                break;
            }
            case Leaving::Logout: {
                auto& frame = dynamic_cast<kit::TabBarController&>(*stack().viewControllers().front());
                dynamic_cast<MineViewController&>(*frame.viewControllers().at(3)).quit();
                const std::string logIn = std::string(loginScript).substr(std::string("launch\n").size());
                run(logIn + road(screen));
                break;
            }
            case Leaving::StackLetGo: {
                auto frame = kit::Storyboard::main().instantiateViewControllerWithIdentifier(
                    "VantuTabBarViewController");
                auto navigation = kit::NavigationController::make(frame);
                navigation->setNavigationBarHidden(true, false);
                kit::Application::shared().keyWindow()->setRootViewController(navigation);
                run("wait 1\n" + road(screen));
                break;
            }
        }
    }
};

// Two texts refused while their screen is open, the second waiting behind the first, then the
// screen goes: the screen of the same conversation opened next shows both again, one at a time in
// the order written, and each goes out as it was.
TEST_P(LeftScreenDraftsSimTest, BothFailedTextsComeBackInTheOrderWritten) {
    const DraftScreen& screen = *GetParam().screen;
    twoTextsFailOnTheOpenScreen(screen);

    leaveAndReopen(screen, GetParam().leaving);
    device.server().reply(screen.opType, FakeReply::xml("<rs><rt>0</rt></rs>"));
    EXPECT_EQ(barAcrossSends(2),
              (std::vector<std::string>{"inputText textview \"第一条\"", "inputText textview \"第二条\"",
                                        "inputText textview \"\""}));
    ASSERT_TRUE(device.server().waitForCommands(screen.opType, 4, Device::ioBoundSeconds));
    EXPECT_EQ(device.server().fieldValues(screen.opType, screen.textField),
              (std::vector<std::string>{"第一条", "第二条", "第一条", "第二条"}));
}

std::vector<LeftCase> everyScreenAndLeaving() {
    std::vector<LeftCase> cases;
    for (const DraftScreen* screen : {&friendChat, &room, &post, &floorOfReply}) {
        for (Leaving leaving :
             {Leaving::Back, Leaving::RemovedUnderPushedScreen, Leaving::Logout, Leaving::StackLetGo}) {
            cases.push_back({screen, leaving});
        }
    }
    return cases;
}

const char* nameOf(Leaving leaving) {
    switch (leaving) {
        case Leaving::Back:
            return "Back";
        case Leaving::RemovedUnderPushedScreen:
            return "RemovedUnderPushedScreen";
        case Leaving::Logout:
            return "Logout";
        case Leaving::StackLetGo:
            return "StackLetGo";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Screens, LeftScreenDraftsSimTest, ::testing::ValuesIn(everyScreenAndLeaving()),
                         [](const auto& info) {
                             return std::string(info.param.screen->name) + nameOf(info.param.leaving);
                         });

}  // namespace
