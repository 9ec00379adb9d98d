#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScriptedPhone.h"
#include "kit/clients/WeChatClient.h"
#include "kit/foundation/Settings.h"

namespace {

// What a process holds in memory goes with it: a kill leaves only the files, and a logout
// leaves nothing of one runner for the next.
class ProcessMemorySimTest : public ::testing::Test, protected ScriptedPhone {
  protected:
    void SetUp() override { answerAsTheCannedServer(); }

    // The composer of the post list: two pictures picked, then left by the back gesture.
    static constexpr const char* picksAndLeaves =
        "tap issueBtn\nwait 1\nitem conllection 0\ntap 从相册中选取\npick 2\nwait 1\nback\nwait 1\n";
    static constexpr const char* composerShown = "tap issueBtn\nwait 1\nscreen\n";
};

TEST_F(ProcessMemorySimTest, ARelaunchForgetsThePicturesAComposerLeftBehind) {
    run(std::string(loginScript) + toPostList + picksAndLeaves);
    const std::string kept = run(std::string(composerShown) + "back\nwait 1\n");
    EXPECT_TRUE(shows(kept, "conllection collection \"3 items\"")) << kept;

    const std::string relaunched = run(std::string("relaunch\n") + toPostList + composerShown);
    EXPECT_TRUE(shows(relaunched, "conllection collection \"1 items\"")) << relaunched;
}

TEST_F(ProcessMemorySimTest, TheNextRunnersComposerOffersNoneOfThePicturesTheLastOneLeft) {
    run(std::string(loginScript) + toPostList + picksAndLeaves +
        "back\nwait 1\nback\nwait 1\nback\nwait 1\n"
        "tab 3\nwait 1\nscroll tableView 0 2\ntap tableView[2,0].btnQuite\ntap btnOK\nwait 1\n");
    device.server().reply(
        "phoneLogin", FakeReply::xml("<rs><rt>0</rt><userId>1002</userId><userName>林小跑</userName></rs>"));
    const std::string next =
        run(std::string("tap btnTabLogin\ntype tfUserPhone 13900001111\ntype tfUserPassword runner456\n"
                        "tap loginBtn\nwait 1\n") +
            toPostList + composerShown);
    EXPECT_TRUE(shows(next, "conllection collection \"1 items\"")) << next;
}

// A chat text timed out after its chat was left: its toast stands in front and the text waits for
// the chat, also once the chat was opened and left again. A kill forgets both. No time passes
// from the time-out to the kill, so the toast still stands in front when it comes.
TEST_F(ProcessMemorySimTest, ARelaunchForgetsAToastInFrontAndTheKeptDrafts) {
    const std::string toChat = "tab 0\nwait 1\nrow tableView 1 1\nwait 1\nrow recentTable 0\nwait 1\n";
    run(std::string(loginScript) + toChat +
        "net hold addMessage\ntype inputText 早上好\ntap senderButton\nwait 0\nback\nwait 16\n");
    run("row recentTable 0\nwait 0\n");
    ASSERT_EQ(bar(), "inputText textview \"早上好\"");
    const std::string told = run("back\nwait 0\nscreen\n");
    EXPECT_TRUE(shows(told, "overlay \"网络不给力\"")) << told;

    const std::string relaunched = run("relaunch\nscreen\n");
    EXPECT_EQ(relaunched.find("overlay"), std::string::npos) << relaunched;
    run(toChat);
    EXPECT_EQ(bar(), "inputText textview \"\"");
}

// WeChat hands back an authorisation the killed process asked for: the new process knows nothing
// of it and asks WeChat's web API nothing.
TEST_F(ProcessMemorySimTest, ARelaunchForgetsTheWeChatLoginUnderWay) {
    kit::Settings::shared().set("wechat.apiBaseUrl", device.server().baseUrl());
    run("app wechat 1\nlaunch\ntap btnTabLogin\ntap weiChatBtn\n");
    const auto& asked = kit::WeChatClient::shared().authRequests();
    ASSERT_EQ(asked.size(), 1u);
    const std::string state = asked.back().state;
    run("relaunch\n");
    phone.openURL(kit::WeChatClient::shared().makeAuthResponseURL("c0de", state, 0));
    run("wait 1\n");
    for (const ReceivedGet& get : device.server().gets()) {
        EXPECT_FALSE(get.target.starts_with("/sns/")) << get.target;
    }
}

// The pictures kept in memory are the process's: after a relaunch the profile tab fetches its head
// and background again.
TEST_F(ProcessMemorySimTest, ARelaunchFetchesTheProfilesPicturesAgain) {
    const std::vector<std::string> pictures = {"/vt/head1.jpg", "/vt/back1.jpg"};
    for (const std::string& picture : pictures) {
        serveCannedPage(picture);
    }
    auto fetches = [this](const std::string& picture) {
        const std::vector<ReceivedGet> gets = device.server().gets();
        return std::count_if(gets.begin(), gets.end(),
                             [&](const ReceivedGet& get) { return get.target == picture; });
    };
    run(std::string(loginScript) + "tab 0\nwait 1\ntab 3\nwait 1\n");
    for (const std::string& picture : pictures) {
        EXPECT_EQ(fetches(picture), 1) << picture;
    }
    run("relaunch\ntab 3\nwait 1\n");
    for (const std::string& picture : pictures) {
        EXPECT_EQ(fetches(picture), 2) << picture;
    }
}

}  // namespace
