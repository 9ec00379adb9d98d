#include <gtest/gtest.h>

#include <functional>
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

// One writing in a bar, whole.
struct Writing {
    // Before its text is typed: the answer it is given to chosen, its pictures picked.
    const char* before;
    const char* text;
    // The reply it answers, as the command names it; empty where the bar has no target.
    const char* target;
    // What the bar shows of it besides its text: its target's placeholder, its pictures.
    const char* shown;
};

struct DraftScreen {
    const char* name;
    // From the tab frame to the screen.
    const char* road;
    // From the screen under it back to it.
    const char* reopen;
    const char* opType;
    const char* textField;
    // The field naming what a writing answers; nullptr where the bar answers its record alone.
    const char* targetField;
    bool takesPictures;
    Writing first;
    Writing second;
    // What the bar shows of an empty draft besides its text.
    const char* emptyShown;
};

const char* const circleHome = "tab 0\nwait 1\nrow tableView 0 1\nwait 1\nrow mineTableView 0\nwait 1\n";
const char* const pickTwo = "tap addPicButton\nitem picCollection 0\ntap 从相册中选取\npick 2\nwait 1\n";

const DraftScreen friendChat{"FriendChat",
                             "tab 0\nwait 1\nrow tableView 1 1\nwait 1\nrow recentTable 0\nwait 1\n",
                             "row recentTable 0\nwait 1\n",
                             "addMessage",
                             "msgText",
                             nullptr,
                             false,
                             {"", "第一条", "", ""},
                             {"", "第二条", "", ""},
                             ""};
const DraftScreen room{"Room",
                       "scroll tableView 4\nrow tableView 4\nwait 1\n",
                       "scroll tableView 4\nrow tableView 4\nwait 1\n",
                       "sendChatSociaty",
                       "msg",
                       nullptr,
                       false,
                       {"", "第一条", "", ""},
                       {"", "第二条", "", ""},
                       ""};
// Each reply with two pictures of its own.
const DraftScreen post{"Post",
                       "row tableView 3\nwait 1\nrow totalTable 0\nwait 1\n",
                       "row totalTable 0\nwait 1\n",
                       "addPostComment",
                       "content",
                       nullptr,
                       true,
                       {pickTwo, "第一条", "", "我来说一句... | 3 items"},
                       {pickTwo, "第二条", "", "我来说一句... | 3 items"},
                       "我来说一句... | 1 items"};
// The first reply is pictures alone.
const DraftScreen postPictures{"PostPicturesAlone",
                               post.road,
                               post.reopen,
                               "addPostComment",
                               "content",
                               nullptr,
                               true,
                               {pickTwo, "", "", "我来说一句... | 3 items"},
                               {pickTwo, "第二条", "", "我来说一句... | 3 items"},
                               "我来说一句... | 1 items"};
// Each answer given to another answer of the floor, not to its head.
const DraftScreen floorOfReply{
    "Floor",
    "row tableView 3\nwait 1\nrow totalTable 0\nwait 1\nscroll tableView 2\nrow tableView 2\nwait 1\n",
    "scroll tableView 2\nrow tableView 2\nwait 1\n",
    "addPostCommentReply",
    "content",
    "commentId",
    false,
    {"row tableView 1\n", "第一条", "C800", "回复：王大力"},
    {"row tableView 2\n", "第二条", "C801", "回复：陈一鸣"},
    "我来说一句..."};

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

// The runner on the canned server, the screens' writings refused until they have gone.
class LeftScreenDrafts : protected ScriptedPhone {
  protected:
    void start() {
        answerAsTheCannedServer();
        // Every reply of the post screen goes out after an upload of its two pictures.
        device.server().replyToUploads(
            FakeReply::xml("<rs><rt>0</rt><fileNames>p/1.jpg,p/2.jpg</fileNames></rs>"));
        run(std::string(loginScript));
    }

    static std::string road(const DraftScreen& screen) {
        const bool inCircle = &screen != &friendChat;
        return (inCircle ? std::string(circleHome) : std::string()) + screen.road;
    }

    static std::string script(const Writing& writing) {
        const std::string text = writing.text;
        return writing.before + (text.empty() ? "" : "type inputText " + text + "\n") +
               "tap senderButton\nwait 1\n";
    }

    // The first writing sent on a screen of the conversation, left, then the second written on it
    // opened again: both are refused while it is open, so the bar shows the first and the second
    // waits behind it.
    void twoWritingsFailOnTheOpenScreen(const DraftScreen& screen) {
        device.server().reply(screen.opType, FakeReply::xml("<rs><rt>1</rt></rs>"));
        const std::string hold = std::string("net hold ") + screen.opType + "\n";
        run(road(screen) + hold + script(screen.first) + "back\nwait 1\n" + screen.reopen + hold +
            script(screen.second));
        ASSERT_TRUE(device.server().waitForCommands(screen.opType, 2, Device::ioBoundSeconds));
        run(std::string("net release ") + screen.opType + "\nwait 1\n");
        ASSERT_EQ(wholeBar(), shownOf(screen.first));
    }

    // The bar's text, its placeholder and its pictures as the screen shows them now.
    std::string wholeBar() {
        const std::string shown = run("screen\n");
        const std::string pictures = lineOf(shown, "picCollection collection ");
        const std::string placeholder = device.ui().text("placeholderView");
        std::string whole = bar();
        if (!placeholder.empty()) {
            whole += " | " + placeholder;
        }
        if (!pictures.empty()) {
            const std::size_t count = pictures.find('"');
            whole += " | " + pictures.substr(count + 1, pictures.rfind('"') - count - 1);
        }
        return whole;
    }
    static std::string shownOf(const Writing& writing) { return withText(writing.text, writing.shown); }
    static std::string withText(const std::string& text, const std::string& shown) {
        return "inputText textview \"" + text + "\"" + (shown.empty() ? "" : " | " + shown);
    }

    // The pictures of each upload as the server received them, each by a digest of its data.
    std::vector<std::vector<std::size_t>> uploadedPictures() {
        std::vector<std::vector<std::size_t>> pictures;
        for (const ReceivedUpload& upload : device.server().uploads()) {
            std::vector<std::size_t> contents;
            for (const UploadPart& part : upload.parts) {
                contents.push_back(std::hash<std::string>{}(part.content));
            }
            pictures.push_back(contents);
        }
        return pictures;
    }

    static kit::NavigationController& stack() {
        return dynamic_cast<kit::NavigationController&>(
            *kit::Application::shared().keyWindow()->rootViewController());
    }

    // The runner logs out from the profile and someone logs in on the same phone.
    void logOutAndIn() {
        auto& frame = dynamic_cast<kit::TabBarController&>(*stack().viewControllers().front());
        dynamic_cast<MineViewController&>(*frame.viewControllers().at(3)).quit();
        run(std::string(loginScript).substr(std::string("launch\n").size()));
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
            case Leaving::Logout:
                logOutAndIn();
                run(road(screen));
                break;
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

class LeftScreenDraftsSimTest : public ::testing::TestWithParam<LeftCase>, protected LeftScreenDrafts {
  protected:
    void SetUp() override { start(); }
};

// Two writings refused, the first after its screen was left, the second while its screen is open
// and waiting behind the first, then the screen goes: the screen of the same conversation opened
// next shows both again, each whole (its text, the answer it is given to, its pictures), one at a
// time in the order written, and each goes out again as it was.
TEST_P(LeftScreenDraftsSimTest, BothFailedWritingsComeBackWholeInTheOrderWritten) {
    const DraftScreen& screen = *GetParam().screen;
    twoWritingsFailOnTheOpenScreen(screen);

    leaveAndReopen(screen, GetParam().leaving);
    device.server().reply(screen.opType, FakeReply::xml("<rs><rt>0</rt></rs>"));
    std::vector<std::string> bars{wholeBar()};
    for (int sent = 0; sent < 2; ++sent) {
        run("tap senderButton\nwait 1\n");
        bars.push_back(wholeBar());
    }
    EXPECT_EQ(bars, (std::vector<std::string>{shownOf(screen.first), shownOf(screen.second),
                                              withText("", screen.emptyShown)}));
    ASSERT_TRUE(device.server().waitForCommands(screen.opType, 4, Device::ioBoundSeconds));
    const std::vector<std::string> twice{screen.first.text, screen.second.text, screen.first.text,
                                         screen.second.text};
    EXPECT_EQ(device.server().fieldValues(screen.opType, screen.textField), twice);
    if (screen.targetField) {
        EXPECT_EQ(device.server().fieldValues(screen.opType, screen.targetField),
                  (std::vector<std::string>{screen.first.target, screen.second.target, screen.first.target,
                                            screen.second.target}));
    }
    if (screen.takesPictures) {
        const auto uploads = uploadedPictures();
        ASSERT_EQ(uploads.size(), 4u);
        EXPECT_EQ(uploads[0].size(), 2u);
        EXPECT_NE(uploads[0], uploads[1]);
        EXPECT_EQ(uploads[2], uploads[0]);
        EXPECT_EQ(uploads[3], uploads[1]);
    }
}

std::vector<LeftCase> everyScreenAndLeaving() {
    std::vector<LeftCase> cases;
    for (const DraftScreen* screen : {&friendChat, &room, &post, &postPictures, &floorOfReply}) {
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

class DraftBarSimTest : public ::testing::Test, protected LeftScreenDrafts {
  protected:
    void SetUp() override { start(); }
};

// An answer chosen, then sent with nothing written and no draft waiting: the bar still answers it,
// and the text written next goes to it.
TEST_F(DraftBarSimTest, AnEmptySendKeepsTheAnswerChosen) {
    run(road(floorOfReply) + floorOfReply.first.before +
        "tap senderButton\nalert 0\ntype inputText 第一条\n");
    EXPECT_EQ(wholeBar(), shownOf(floorOfReply.first));
    run("tap senderButton\nwait 1\n");
    ASSERT_TRUE(device.server().waitForCommands(floorOfReply.opType, 1, Device::ioBoundSeconds));
    EXPECT_EQ(device.server().fieldValues(floorOfReply.opType, "commentId"),
              std::vector<std::string>{floorOfReply.first.target});
}

// What the runner does with the pictures of a reply being written on the post opened again, while
// a reply refused after its screen was left comes into the bar.
struct PictureWork {
    const char* name;
    // The reply being written: its text and pictures.
    const char* writing;
    // Opens a picker or the preview on those pictures before the refused reply comes in.
    const char* opened;
    // Finishes there after it came in.
    const char* finished;
    // What the bar shows of the reply being written once the refused one was sent again.
    const char* shownAfter;
};

class PictureWorkSimTest : public ::testing::TestWithParam<PictureWork>, protected LeftScreenDrafts {
  protected:
    void SetUp() override { start(); }
};

// The pictures picked or removed go to the reply they were picked for; the refused reply comes back
// with its own two.
TEST_P(PictureWorkSimTest, GoesToTheReplyItWasDoneFor) {
    const PictureWork& work = GetParam();
    device.server().reply("addPostComment", FakeReply::xml("<rs><rt>1</rt></rs>"));
    run(road(post) + "net hold addPostComment\n" + script(post.first) + "back\nwait 1\n" + post.reopen +
        work.writing + work.opened);
    ASSERT_TRUE(device.server().waitForCommands("addPostComment", 1, Device::ioBoundSeconds));
    run(std::string("net release addPostComment\nwait 1\n") + work.finished);
    EXPECT_EQ(wholeBar(), shownOf(post.first));

    device.server().reply("addPostComment", FakeReply::xml("<rs><rt>0</rt></rs>"));
    run("tap senderButton\nwait 1\n");
    ASSERT_TRUE(device.server().waitForCommands("addPostComment", 2, Device::ioBoundSeconds));
    EXPECT_EQ(uploadedPictures().back(), uploadedPictures().front());
    EXPECT_EQ(wholeBar(), withText("第三条", work.shownAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Roads, PictureWorkSimTest,
    ::testing::Values(PictureWork{"APickerAdds",
                                  "type inputText 第三条\ntap addPicButton\nitem picCollection 0\n"
                                  "tap 从相册中选取\npick 1\nwait 1\n",
                                  "item picCollection 1\ntap 从相册中选取\n", "pick 1\nwait 1\n",
                                  "我来说一句... | 3 items"},
                      PictureWork{"ThePreviewRemoves",
                                  "type inputText 第三条\ntap addPicButton\nitem picCollection 0\n"
                                  "tap 从相册中选取\npick 2\nwait 1\n",
                                  "item picCollection 0\n", "tap btnDelete\ntap 确定\ntap btnBack\nwait 1\n",
                                  "我来说一句... | 2 items"}),
    [](const auto& info) { return std::string(info.param.name); });

class OtherUserDraftsSimTest : public ::testing::TestWithParam<const DraftScreen*>,
                               protected LeftScreenDrafts {
  protected:
    void SetUp() override { start(); }

    // Another runner logging in finds the bar of the same conversation empty; the writer, at their
    // next login, finds the first writing whole.
    void onlyItsWriterFindsTheFirstWriting(const DraftScreen& screen) {
        device.server().reply("phoneLogin", FakeReply::xml("<rs><rt>0</rt><userId>1009</userId>"
                                                           "<userName>夜跑者</userName></rs>"));
        logOutAndIn();
        run(road(screen));
        EXPECT_EQ(wholeBar(), withText("", screen.emptyShown));

        answerAsTheCannedServer();
        logOutAndIn();
        run(road(screen));
        EXPECT_EQ(wholeBar(), shownOf(screen.first));
    }
};

// Drafts are their writer's: another runner logging in on the same phone finds the bar of the same
// conversation empty, and the writer finds them again at their next login.
TEST_P(OtherUserDraftsSimTest, AnotherRunnerFindsNoneOfThem) {
    const DraftScreen& screen = *GetParam();
    twoWritingsFailOnTheOpenScreen(screen);
    onlyItsWriterFindsTheFirstWriting(screen);
}

// A writing still on its way at logout, which ends its request unanswered, stays its writer's
// draft: another runner finds the bar empty, the writer finds it whole at their next login.
TEST_P(OtherUserDraftsSimTest, AWritingOnItsWayAtLogoutWaitsForItsWriter) {
    const DraftScreen& screen = *GetParam();
    run(road(screen) + "net hold " + screen.opType + "\n" + script(screen.first));
    ASSERT_TRUE(device.server().waitForCommands(screen.opType, 1, Device::ioBoundSeconds));
    onlyItsWriterFindsTheFirstWriting(screen);
}

INSTANTIATE_TEST_SUITE_P(Screens, OtherUserDraftsSimTest,
                         ::testing::Values(&friendChat, &room, &post, &postPictures, &floorOfReply),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
