#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ScriptedPhone.h"
#include "kit/clients/QQClient.h"
#include "kit/foundation/Settings.h"

namespace {

// The profile tab's logout, confirmed.
const std::string logout =
    "tab 3\nwait 1\nscroll tableView 0 2\ntap tableView[2,0].btnQuite\ntap btnOK\nwait 1\n";
// The free sign-up of the first activity with a number typed into the phone question.
const std::string signUp =
    "tab 2\nwait 1\nrow tableView 0\nwait 1\ntap btnJoin\ntap btnOK\ntype txPhone 13812345678\ntap "
    "btnOK\nwait 1\n";
// Someone else logs in on the login screen the logout left.
const std::string nextLogin =
    "tap btnTabLogin\ntype tfUserPhone 13900001111\ntype tfUserPassword runner456\ntap loginBtn\nwait 1\n";
// The login screen's WeChat or QQ login left unanswered, then a password reset whose answer is slow,
// then a login by phone.
std::string phoneLoginAfter(const std::string& outsideLogin) {
    return "launch\ntap btnTabLogin\ntap " + outsideLogin +
           "\ntype tfUserPhone 13800138000\nnet hold noteResetPasswd\ntap replceBtn\n"
           "type tfUserPassword runner123\ntap loginBtn\nwait 1\n";
}

// One object of the process that holds what a runner typed, chose or was told, and the change of
// user that must end it.
struct UserEnding {
    const char* name;
    // Whether the first runner's road starts logged in, from the launch.
    bool loggedIn;
    // The first runner's road, ending with the change of user: a logout, or a login.
    std::string road;
    // An answer of an outside application arriving after it; none when null.
    void (*outsideAnswer)(Phone& phone);
    // The next runner's road after a logout, ending on the screen to look at; empty after a login.
    std::string next;
    // What no screen shows from the change of user on, and the command never sent after it; nothing
    // to look for when null.
    const char* notShown;
    const char* notSent;
};

void PrintTo(const UserEnding& ending, std::ostream* out) {
    *out << ending.name;
}

void weChatGrants(Phone& phone) {
    EXPECT_TRUE(phone.answerWeChatLogin("021Code").ok);
}

void qqGrants(Phone& phone) {
    phone.openURL(kit::QQClient::shared().makeLoginResponseURL(kit::QQClient::LoginOutcome::Success, "tok",
                                                               "qq-open", 7200));
}

class UserEndingsSimTest : public ::testing::TestWithParam<UserEnding>, protected ScriptedPhone {
  protected:
    void SetUp() override {
        answerAsTheCannedServer();
        kit::Settings::shared().set("wechat.apiBaseUrl", device.server().baseUrl());
        device.server().page("/sns/oauth2/access_token", R"({"access_token":"tok","openid":"wx-open"})");
        device.server().page("/sns/userinfo", R"({"openid":"wx-open","nickname":"阿跑","sex":1})");
    }

    std::size_t sent(const std::string& opType) { return device.server().commands(opType).size(); }
};

// Nothing of the runner before reaches whoever comes next: no screen shows it, no command sends it.
TEST_P(UserEndingsSimTest, NothingOfTheRunnerBeforeReachesTheNext) {
    const UserEnding& ending = GetParam();
    std::string shown = run((ending.loggedIn ? std::string(loginScript) : "") + ending.road + "screen\n");
    const std::size_t changed = shown.rfind("> screen");
    const std::size_t sentBefore = ending.notSent ? sent(ending.notSent) : 0;
    if (ending.outsideAnswer) {
        ending.outsideAnswer(phone);
        run("wait 1\n");
    }
    if (!ending.next.empty()) {
        device.server().reply("phoneLogin", FakeReply::xml("<rs><rt>0</rt><userId>1002</userId>"
                                                           "<userName>林小跑</userName></rs>"));
        shown += run(nextLogin + ending.next + "screen\n");
    }
    if (ending.notShown) {
        EXPECT_EQ(shown.find(ending.notShown, changed), std::string::npos) << shown.substr(changed);
    }
    if (ending.notSent) {
        device.settle();
        EXPECT_EQ(sent(ending.notSent), sentBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Members, UserEndingsSimTest,
    ::testing::Values(
        // The phone question keeps its number for its next showing: not for the next runner, whose
        // 确定 would send it as theirs.
        UserEnding{
            "ThePhoneQuestionsNumber", true, signUp + "tap btnOK\nback\nwait 1\n" + logout, nullptr,
            "tab 2\nwait 1\nrow tableView 2\nwait 1\ntap btnJoin\ntap btnOK\nscreen\ntap btnOK\nwait 1\n",
            "13812345678", "applyFreeActivity"},
        // A message that came while the logout question stood waits behind it: not for the next
        // runner's login screen.
        UserEnding{"AMessageWaitingBehindTheLogoutQuestion", true,
                   "net hold applyFreeActivity\n" + signUp +
                       "back\nwait 1\ntab 3\nwait 1\nscroll tableView 0 2\ntap tableView[2,0].btnQuite\n"
                       "net release applyFreeActivity\nwait 1\ntap btnOK\nwait 1\n",
                   nullptr, "tab 2\nwait 1\n", "报名成功", nullptr},
        // The login screen, kept by the reset's answer, waits no more for WeChat or QQ once someone
        // logged in: a late grant logs no other account in over them.
        UserEnding{"TheWeChatLoginsCompletion", false, phoneLoginAfter("weiChatBtn"), weChatGrants, "",
                   nullptr, "thirdPartyLogin"},
        UserEnding{"TheQQLoginsCompletion", false, phoneLoginAfter("QQBtn"), qqGrants, "", nullptr,
                   "thirdPartyLogin"},
        // The user file keeps nothing of the runner before: the next runner's profile names none
        // of it.
        UserEnding{"TheStoredUser", true, logout, nullptr, "tab 3\nwait 1\n", "每天五公里", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
