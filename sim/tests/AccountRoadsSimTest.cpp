#include <gtest/gtest.h>

#include <string>

#include "ScriptedPhone.h"
#include "kit/foundation/Settings.h"
#include "store/ZQFileCenter.h"

namespace {

// Waits bound real I/O, not the phone's time: a busy machine may take a while.

std::string user(const std::string& id) {
    return "<rs><rt>0</rt><userId>" + id + "</userId><userName>晨跑者</userName></rs>";
}

std::string homeRecord(const std::string& distance) {
    return "<rs><rt>0</rt><RunDistance>" + distance + "</RunDistance></rs>";
}

class AccountRoadsSimTest : public ::testing::Test, protected ScriptedPhone {
  protected:
    FakeServer& server() { return device.server(); }
    static bool shows(const std::string& screen, const std::string& line) {
        return screen.find(line) != std::string::npos;
    }
    // From the profile tab of a logged-in runner to the password screen.
    static constexpr const char* toPasswordScreen =
        "row tableView 0 1\nwait 1\nscroll tableView 4 1\nrow tableView 4 1\nwait 1\n"
        "type oldPass runner123\ntype pass runner456\n"
        "type rePass runner456\n";
};

TEST_F(AccountRoadsSimTest, ALoginNamingABlankUserLogsNobodyIn) {
    server().reply("phoneLogin", FakeReply::xml(user("\u3000 ")));
    std::string shown = run(std::string(loginScript) + "screen\n");
    EXPECT_TRUE(shows(shown, "screen LoginViewController")) << shown;
    EXPECT_TRUE(shows(shown, "lbText label \"登录失败\"")) << shown;
    EXPECT_EQ(ZQFileCenter::sharedFileCenter().loadUserInfo(), nullptr);

    server().reply("phoneLogin", FakeReply::xml(user("1001")));
    server().reply("getAllInformationById", FakeReply::xml(homeRecord("3")));
    shown = run("tap btnOK\ntap loginBtn\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(shown, "screen MineViewController")) << shown;
    ASSERT_TRUE(server().waitForCommands("getAllInformationById", 1, Device::ioBoundSeconds));
    EXPECT_EQ(server().fieldValues("getAllInformationById", "userId"), std::vector<std::string>{"1001"});
}

TEST_F(AccountRoadsSimTest, TheProfileTabKeepsTheNewestHomeRecord) {
    const std::string opType = "getAllInformationById";
    server().reply("phoneLogin", FakeReply::xml(user("1001")));
    server().reply("getUserInfoById", FakeReply::xml(user("1001")));
    server().reply(opType, FakeReply::stall());
    run(loginScript);
    ASSERT_TRUE(server().waitForCommands(opType, 1, Device::ioBoundSeconds));
    // The editing list asks too, and the tab again when the runner comes back.
    run("row tableView 0 1\nwait 1\n");
    ASSERT_TRUE(server().waitForCommands(opType, 2, Device::ioBoundSeconds));
    run("tap backBtn\nwait 1\n");
    ASSERT_TRUE(server().waitForCommands(opType, 3, Device::ioBoundSeconds));
    server().answerStalled(opType, 2, FakeReply::xml(homeRecord("20")));
    run("wait 0\n");
    server().answerStalled(opType, 0, FakeReply::xml(homeRecord("5")));
    const std::string shown = run("wait 0\nscreen\n");
    EXPECT_TRUE(shows(shown, "runDistance label \"20.00 Km\"")) << shown;
}

// The phone holds the answer: 保存 takes no second tap, and the change the server took is told.
TEST_F(AccountRoadsSimTest, APasswordSavedTwiceIsSentOnceAndItsChangeIsTold) {
    server().reply("phoneLogin", FakeReply::xml(user("1001")));
    server().reply("getUserInfoById", FakeReply::xml(user("1001")));
    server().reply("updateUserPassword", FakeReply::xml("<rs><rt>0</rt></rs>"));
    const std::string held = run(std::string(loginScript) + toPasswordScreen +
                                 "net hold updateUserPassword\ntap 保存\nwait 0\nscreen\n");
    EXPECT_TRUE(shows(held, "saveBtn button \"保存\" [disabled]")) << held;
    ASSERT_TRUE(server().waitForCommands("updateUserPassword", 1, Device::ioBoundSeconds));
    const std::string shown = run("net release updateUserPassword\nwait 0\nscreen\n");
    EXPECT_TRUE(shows(shown, "overlay \"密码修改成功\"")) << shown;
    EXPECT_TRUE(shows(shown, "screen MineChangeInfoViewController")) << shown;
    EXPECT_EQ(server().commands("updateUserPassword").size(), 1u);
}

// A nickname whose answer the phone held until the user had left the editor is still stored and
// shown on the list the user is on.
TEST_F(AccountRoadsSimTest, ANicknameAnsweredAfterLeavingTheEditorIsStoredAndShown) {
    server().reply("phoneLogin", FakeReply::xml(user("1001")));
    server().reply("getUserInfoById", FakeReply::xml(user("1001")));
    server().reply("updateUserName", FakeReply::xml("<rs><rt>0</rt></rs>"));
    run(std::string(loginScript) +
        "row tableView 0 1\nwait 1\nrow tableView 0 1\nwait 1\n"
        "net hold updateUserName\nclear textField\ntype textField 夜跑者\ntap btnOK\nwait 0\n"
        "tap backBtn\nwait 1\n");
    ASSERT_TRUE(server().waitForCommands("updateUserName", 1, Device::ioBoundSeconds));
    const std::string shown = run("net release updateUserName\nwait 0\nscreen\n");
    EXPECT_TRUE(shows(shown, "overlay \"修改成功\"")) << shown;
    EXPECT_TRUE(shows(shown, "夜跑者")) << shown;
    auto stored = ZQFileCenter::sharedFileCenter().loadUserInfo();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->userName.text(), "夜跑者");
}

TEST_F(AccountRoadsSimTest, APasswordChangedAfterLeavingIsStillTold) {
    server().reply("phoneLogin", FakeReply::xml(user("1001")));
    server().reply("getUserInfoById", FakeReply::xml(user("1001")));
    server().reply("updateUserPassword", FakeReply::stall());
    run(std::string(loginScript) + toPasswordScreen + "tap 保存\nwait 0\ntap 返回\nwait 1\n");
    ASSERT_TRUE(server().waitForCommands("updateUserPassword", 1, Device::ioBoundSeconds));
    server().answerStalled("updateUserPassword", 0, FakeReply::xml("<rs><rt>0</rt></rs>"));
    const std::string shown = run("wait 0\nscreen\n");
    EXPECT_TRUE(shows(shown, "overlay \"密码修改成功\"")) << shown;
    EXPECT_TRUE(shows(shown, "screen MineChangeInfoViewController")) << shown;
}

// The runner asks WeChat to log in, and WeChat's token answer is slow to come; meanwhile the
// runner logs in by phone, then logs out. The logout ends the WeChat login's web requests: the
// token answer, when it comes, asks WeChat for no profile.
TEST_F(AccountRoadsSimTest, ALogoutEndsTheWeChatLoginsWebRequests) {
    kit::Settings::shared().set("wechat.apiBaseUrl", server().baseUrl());
    server().page("/sns/oauth2/access_token", R"({"access_token":"tok","expires_in":7200,"openid":"o1"})");
    server().page("/sns/userinfo", R"({"openid":"o1","nickname":"阿跑","sex":1})");
    server().reply("phoneLogin", FakeReply::xml(user("1001")));
    server().reply("getAllInformationById", FakeReply::xml(homeRecord("3")));
    run("launch\ntap btnTabLogin\ntap weiChatBtn\nnet hold page\nwechat grant 021Code\n"
        "type tfUserPhone 13800138000\ntype tfUserPassword runner123\ntap loginBtn\nwait 1\n"
        "tab 3\nwait 1\nscroll tableView 0 2\ntap tableView[2,0].btnQuite\ntap btnOK\nwait 1\n"
        "net release page\nwait 1\n");
    for (const ReceivedGet& get : server().gets()) {
        EXPECT_FALSE(get.target.starts_with("/sns/userinfo")) << get.target;
    }
    EXPECT_TRUE(server().commands("thirdPartyLogin").empty());
}

// The password screen is left by its back button, named as the editors' are.
TEST_F(AccountRoadsSimTest, ThePasswordScreenIsLeftByItsBackButton) {
    server().reply("phoneLogin", FakeReply::xml(user("1001")));
    const std::string shown = run(std::string(loginScript) +
                                  "row tableView 0 1\nwait 1\nscroll tableView 4 1\nrow tableView 4 1\n"
                                  "wait 1\nscreen\ntap backBtn\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(shown, "screen ChangePasswordViewController\nbackBtn button \"返回\"")) << shown;
    EXPECT_TRUE(shows(shown.substr(shown.rfind("> screen")), "screen MineChangeInfoViewController")) << shown;
}

}  // namespace
