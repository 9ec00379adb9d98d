/*
 * Follows a login through WeChat or QQ from the button to the server's thirdPartyLogin command and
 * its outcome. The WeChat road asks for a code, trades it for a token and an open id, and then
 * fetches the profile, both over web requests that go to the fake server. The QQ road takes its
 * token and open id from the answer URL and the profile from the QQ client. Both roads share one
 * login manager, so the tests also check that a stale answer, a logout or a switch of service lets
 * nothing of an abandoned road through.
 */
#include "kit/clients/QQClient.h"
#include "kit/clients/WeChatClient.h"
#include "kit/foundation/PhoneNetwork.h"
#include "kit/foundation/Settings.h"
#include "net/InFlightRequests.h"
#include "share/ZQThirdLogin.h"
#include "store/ZQFileCenter.h"
#include "tests/src/account/LoginFixture.h"
#include "tests/support/UnusableCodeReply.h"

namespace {

const std::string tokenPath = "/sns/oauth2/access_token";
const std::string profilePath = "/sns/userinfo";
// The token and open id contain "/" and "+", which have to be escaped when they go into the query
// of the profile request.
const std::string tokenJson = R"({"access_token":"tok/1","expires_in":7200,"openid":"o+1"})";
const std::string profileJson =
    R"({"openid":"o+1","nickname":"阿跑","sex":2,"headimgurl":"http://img.example/h.png"})";

}  // namespace

class ThirdLoginTest : public LoginFixture {
  protected:
    void SetUp() override {
        kit::Settings::shared().set("wechat.appSecret", "0123456789abcdef0123456789abcdef");
        LoginFixture::SetUp();
        kit::Settings::shared().set("wechat.apiBaseUrl", server().baseUrl());
        // The default reply refuses the login, so a test that sets no reply of its own ends in the
        // failure dialog and stays on the login screen.
        server().reply("thirdPartyLogin", FakeReply::xml(reply("<rt>1</rt>")));
    }

    // Taps the WeChat button and returns the state WeChat was asked with.
    std::string startWeChat() {
        tap("weiChatBtn");
        const auto& requests = kit::WeChatClient::shared().authRequests();
        // Empty when WeChat took no request. Otherwise it is the state of the latest one, which an
        // answer has to repeat to be accepted.
        return requests.empty() ? "" : requests.back().state;
    }
    void weChatAnswers(const std::string& code, const std::string& state) {
        EXPECT_TRUE(device.openURL(kit::WeChatClient::shared().makeAuthResponseURL(code, state, 0)));
    }
    // Targets in the order the server lists them, queries included, so tests can compare both the
    // steps taken and their parameters.
    std::vector<std::string> getTargets() {
        std::vector<std::string> targets;
        for (const auto& get : server().gets()) {
            targets.push_back(get.target);
        }
        return targets;
    }
};

TEST_F(ThirdLoginTest, WeChatIdentityIsSentToTheServer) {
    server().page(tokenPath, tokenJson);
    server().page(profilePath, profileJson);
    std::string state = startWeChat();
    EXPECT_EQ(kit::WeChatClient::shared().authRequests().back().scope, "snsapi_userinfo");
    EXPECT_EQ(state.size(), 32u);
    // The code holds "&" and a space on purpose: unescaped, the "&" would end the parameter early.
    // It must arrive as c%26d%201.
    weChatAnswers("c&d 1", state);

    auto command = awaitCommand("thirdPartyLogin");
    // The picture is sent as its web address in fileName, and userDev carries the device's
    // registration id.
    EXPECT_EQ(command.fields, (Fields{{"userType", "1"},
                                      {"openid", "o+1"},
                                      {"fileName", "http://img.example/h.png"},
                                      {"userName", "阿跑"},
                                      {"sign", ""},
                                      {"userDev", registrationId},
                                      {"userFlag", "2"}}));
    EXPECT_EQ(getTargets(),
              (std::vector<std::string>{
                  tokenPath + "?appid=wx0a1b2c3d&secret=0123456789abcdef0123456789abcdef&code=c%26d%201"
                              "&grant_type=authorization_code",
                  profilePath + "?access_token=tok%2F1&openid=o%2B1"}));
    ASSERT_TRUE(waitForDialog());
    EXPECT_EQ(dialogTexts(), (std::pair<std::string, std::string>{"登录失败", "获取登录信息错误"}));
    // The app secret is part of the token request's address, so this checks that the address is
    // not logged with it.
    EXPECT_FALSE(logged("0123456789abcdef0123456789abcdef"));
}

// Each tap makes a new state and with it the earlier one lapses. Of the three answers, the one
// with the latest state alone is followed up.
TEST_F(ThirdLoginTest, AnAnswerToAnotherStateIsIgnored) {
    server().page(tokenPath, tokenJson);
    server().page(profilePath, profileJson);
    std::string first = startWeChat();
    std::string second = startWeChat();
    EXPECT_NE(first, second);
    weChatAnswers("stale", first);
    weChatAnswers("forged", "not-the-state");
    weChatAnswers("fresh", second);
    awaitCommand("thirdPartyLogin");
    auto targets = getTargets();
    // Two requests make one full road, token then profile; a second accepted answer would add
    // more.
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_NE(targets.front().find("code=fresh&"), std::string::npos);
}

TEST_F(ThirdLoginTest, AFailedWeChatStepEndsTheRoadWithoutALogin) {
    struct Case {
        const char* name;
        std::string token;
        std::string profile;
        std::string logLine;
    };
    const Case cases[] = {
        {"token error", R"({"errcode":40029,"errmsg":"invalid code"})", profileJson,
         "access token request was refused"},
        {"no open id", R"({"access_token":"t"})", profileJson, "no access token or open id"},
        {"blank open id", R"({"access_token":"t","openid":" \u3000"})", profileJson,
         "no access token or open id"},
        {"not json", "<html>", profileJson, "access token request was refused"},
        {"profile error", tokenJson, R"({"errcode":40003})", "user info request was refused"},
    };
    for (const Case& c : cases) {
        server().page(tokenPath, c.token);
        server().page(profilePath, c.profile);
        weChatAnswers("code", startWeChat());
        ASSERT_TRUE(waitFor([&] { return logged(c.logLine); })) << c.name;
        // Without a full identity the screen must not start its own login request.
        EXPECT_FALSE(login->infoConnect) << c.name;
    }
}

// A WeChat step that never answers fails on the run loop's clock, as every request does: its late
// answer, kept by the phone's network meanwhile, is dropped and the road goes no further.
TEST_F(ThirdLoginTest, AWeChatStepThatNeverAnswersEndsAtItsTimeOut) {
    server().page(tokenPath, tokenJson);
    server().page(profilePath, profileJson);
    // The request still reaches the server, but its answer is held back from the app.
    kit::PhoneNetwork::shared().hold("page");
    weChatAnswers("code", startWeChat());
    settle();
    ASSERT_EQ(getTargets().size(), 1u);
    // One second short of the limit nothing may be logged; the next second brings the time-out.
    device.advance(ZQThirdLogin::webTimeoutSeconds - 1);
    EXPECT_FALSE(logged("WeChat access token request timed out"));
    device.advance(1);
    EXPECT_TRUE(logged("WeChat access token request timed out"));

    kit::PhoneNetwork::shared().release("page");
    settle();
    device.advance(1);
    // Still the token request alone: the late answer, though valid, did not lead to a profile
    // request.
    EXPECT_EQ(getTargets().size(), 1u);
    EXPECT_TRUE(server().commands("thirdPartyLogin").empty());
    // The network object is shared across tests, so it is put back to its normal state.
    kit::PhoneNetwork::shared().reset();
}

// Logout ends the wait for WeChat's answer: the answer to the state asked before it goes no further.
TEST_F(ThirdLoginTest, LogoutEndsTheWaitForWeChatsAnswer) {
    server().page(tokenPath, tokenJson);
    server().page(profilePath, profileJson);
    const std::string state = startWeChat();
    InFlightRequests::cancelAll();  // as logout does
    weChatAnswers("code", state);
    settle();
    device.advance(1);
    // Not even the token request goes out, since the answer is dropped before its code is used.
    EXPECT_TRUE(getTargets().empty());
    EXPECT_TRUE(server().commands("thirdPartyLogin").empty());
}

// A refusal by the WeChat client is known at the tap, with no answer to wait for, so the toast is
// checked at once.
TEST_F(ThirdLoginTest, ARefusedWeChatRequestShowsAToastAndSendsNothing) {
    kit::WeChatClient::shared().setRefusesRequests(true);
    startWeChat();
    EXPECT_TRUE(toastShown("微信登录失败"));
    EXPECT_FALSE(login->infoConnect);
}

TEST_F(ThirdLoginTest, QQIdentityIsSentToTheServer) {
    struct Case {
        kit::Value gender;
        std::string sex;
    };
    // A profile without a gender is handled like a female one and gives "0".
    const Case cases[] = {{"男", "1"}, {"女", "0"}, {kit::Value(), "0"}};
    std::size_t sent = 0;
    for (const Case& c : cases) {
        kit::Value profile;
        profile.set("nickname", "企鹅");
        profile.set("figureurl_qq_2", "http://q.example/100");
        profile.set("gender", c.gender);
        kit::QQClient::shared().setUserInfoAnswer({0, profile});
        std::optional<ZQThirdInfo> handed;
        tap("QQBtn");
        EXPECT_EQ(kit::QQClient::shared().authorizations().back(),
                  (std::vector<std::string>{"get_info", "get_user_info", "get_simple_userinfo"}));
        // What the screen's block receives, seen by a second block around it.
        auto& manager = *ZQThirdLogin::defaultThirdLoginManager();
        // The screen's block is copied before it is replaced. The wrapper notes the identity and
        // passes it on, so the login command still goes out.
        auto screenBlock = manager.zQThirdLoginBLock;
        manager.getThirdLoginUserInfoSccuss([&](const ZQThirdInfo& info) {
            handed = info;
            screenBlock(info);
        });
        EXPECT_TRUE(device.openURL(kit::QQClient::shared().makeLoginResponseURL(
            kit::QQClient::LoginOutcome::Success, "qq-token", "qq-open")));
        auto command = awaitCommand("thirdPartyLogin", ++sent);
        EXPECT_EQ(command.fields, (Fields{{"userType", "2"},
                                          {"openid", "qq-open"},
                                          {"fileName", "http://q.example/100"},
                                          {"userName", "企鹅"},
                                          {"sign", ""},
                                          {"userDev", registrationId},
                                          {"userFlag", "2"}}));
        ASSERT_TRUE(handed);
        // The command's userFlag is "2" in all three cases and does not show the gender, so the
        // sex is checked on the identity handed to the screen.
        EXPECT_EQ(handed->userSex.text(), c.sex);
    }
}

TEST_F(ThirdLoginTest, QQLoginWithoutUsableAnswerSendsNothing) {
    struct Case {
        const char* name;
        int retCode;
        std::string token;
        std::string openId;
    };
    // Each case spoils one part of the answer: the profile request's return code, the token, or
    // the open id, which may be empty or made of blanks.
    const Case cases[] = {
        {"error code", 100030, "tok", "open"},
        {"no token", 0, "", "open"},
        {"no open id", 0, "tok", ""},
        {"blank open id", 0, "tok", "\t\u3000"},
    };
    for (const Case& c : cases) {
        kit::QQClient::shared().setUserInfoAnswer({c.retCode, kit::Value(kit::Value::Dictionary{})});
        tap("QQBtn");
        int asked = kit::QQClient::shared().userInfoRequestCount();
        device.openURL(kit::QQClient::shared().makeLoginResponseURL(kit::QQClient::LoginOutcome::Success,
                                                                    c.token, c.openId));
        kit::RunLoop::main().runOnce();
        // Without a token the road ends before QQ is asked for the profile. The other cases ask
        // once, and the answer is then found unusable.
        EXPECT_EQ(kit::QQClient::shared().userInfoRequestCount(), asked + (c.token.empty() ? 0 : 1))
            << c.name;
        EXPECT_FALSE(login->infoConnect) << c.name;
    }
}

// The command's type has to belong to the service whose open id it carries. Both orders are tried,
// with the abandoned service answering first each time, when its answer could most easily be taken
// for the awaited one.
TEST_F(ThirdLoginTest, StartingOneServiceAbandonsTheOtherSoNoIdentityGoesOutUnderTheWrongType) {
    server().page(tokenPath, tokenJson);
    server().page(profilePath, profileJson);
    kit::Value profile;
    profile.set("nickname", "企鹅");
    kit::QQClient::shared().setUserInfoAnswer({0, profile});
    auto qqAnswers = [&] {
        device.openURL(kit::QQClient::shared().makeLoginResponseURL(kit::QQClient::LoginOutcome::Success,
                                                                    "qq-token", "qq-open"));
    };

    // WeChat, then QQ; WeChat's answer comes first and is for a road that was left.
    std::string weChatState = startWeChat();
    tap("QQBtn");
    weChatAnswers("code", weChatState);
    qqAnswers();
    auto command = awaitCommand("thirdPartyLogin");
    EXPECT_EQ(std::make_pair(command.field("userType"), command.field("openid")),
              std::make_pair(std::string("2"), std::string("qq-open")));
    EXPECT_TRUE(getTargets().empty()) << "the WeChat code was not redeemed";
    // The first login is over before the second road begins, so the two commands do not overlap.
    ASSERT_TRUE(waitForReplyRead());

    // QQ, then WeChat; QQ's answer comes first and is for a road that was left.
    tap("QQBtn");
    weChatState = startWeChat();
    qqAnswers();
    weChatAnswers("code", weChatState);
    command = awaitCommand("thirdPartyLogin", 2);
    EXPECT_EQ(std::make_pair(command.field("userType"), command.field("openid")),
              std::make_pair(std::string("1"), std::string("o+1")));
    // Gives a late third command the chance to arrive before the total is checked.
    settle();
    EXPECT_EQ(server().commands("thirdPartyLogin").size(), 2u);
}

TEST_F(ThirdLoginTest, SuccessfulThirdPartyLoginShowsTheTabFrame) {
    server().reply("thirdPartyLogin", FakeReply::xml(reply("<rt>0</rt><userId>55</userId>")));
    server().page(tokenPath, tokenJson);
    server().page(profilePath, profileJson);
    weChatAnswers("code", startWeChat());
    ASSERT_TRUE(waitFor([this] { return showsTabFrame(); }));
    EXPECT_TRUE(userLoggedIn());
    EXPECT_EQ(ZQFileCenter::sharedFileCenter().loadUserInfo()->userId.text(), "55");
}

TEST_F(ThirdLoginTest, ASuccessNamingABlankUserLogsNobodyIn) {
    // The code says success, but the user id is just a wide space and a plain one. Such a reply
    // must be treated as a refusal and store no user.
    server().reply("thirdPartyLogin", FakeReply::xml(reply("<rt>0</rt><userId>\u3000 </userId>")));
    server().page(tokenPath, tokenJson);
    server().page(profilePath, profileJson);
    weChatAnswers("code", startWeChat());
    awaitCommand("thirdPartyLogin");
    ASSERT_TRUE(waitForDialog());
    EXPECT_EQ(dialogTexts(), (std::pair<std::string, std::string>{"登录失败", "获取登录信息错误"}));
    EXPECT_FALSE(showsTabFrame());
    EXPECT_FALSE(userLoggedIn());
    EXPECT_EQ(ZQFileCenter::sharedFileCenter().loadUserInfo(), nullptr);
}

class ThirdLoginUnusableCode : public ThirdLoginTest,
                               public ::testing::WithParamInterface<UnusableCodeReply> {
  protected:
    // Waits until the given number of login commands has been sent, then checks that the user was
    // told and stayed logged out. Closing the dialog lets the next call see its own and not this
    // one.
    void expectRefused(std::size_t sent) {
        awaitCommand("thirdPartyLogin", sent);
        ASSERT_TRUE(waitForDialog());
        EXPECT_EQ(dialogTexts(), (std::pair<std::string, std::string>{"登录失败", "获取登录信息错误"}));
        closeDialog();
        EXPECT_FALSE(showsTabFrame());
        EXPECT_FALSE(userLoggedIn());
    }
};

// A reply without a usable code, to the WeChat or to the QQ login, logs nobody in and says so.
TEST_P(ThirdLoginUnusableCode, LogsNobodyInAndSaysSo) {
    server().reply("thirdPartyLogin", GetParam().reply);
    server().page(tokenPath, tokenJson);
    server().page(profilePath, profileJson);
    weChatAnswers("code", startWeChat());
    expectRefused(1);

    // The QQ road runs on the same screen after the WeChat one was refused, so this also shows
    // that a refusal leaves the other button usable. Its command is the second of the test.
    kit::Value profile;
    profile.set("nickname", "企鹅");
    kit::QQClient::shared().setUserInfoAnswer({0, profile});
    tap("QQBtn");
    EXPECT_TRUE(device.openURL(kit::QQClient::shared().makeLoginResponseURL(
        kit::QQClient::LoginOutcome::Success, "qq-token", "qq-open")));
    expectRefused(2);
    EXPECT_EQ(ZQFileCenter::sharedFileCenter().loadUserInfo(), nullptr);
}

// The name of each reply becomes part of the test's name, so it has to be unique and made of
// characters gtest accepts there.
INSTANTIATE_TEST_SUITE_P(Replies, ThirdLoginUnusableCode, ::testing::ValuesIn(UnusableCodeReply::all()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThirdLoginTest, ButtonsFollowWhatIsInstalled) {
    // What is installed and the buttons expected for it; weChatCurrent tells whether the installed
    // WeChat supports the API.
    struct Case {
        bool weChat, weChatCurrent, qq;
        std::vector<std::string> shown;
        bool toast;
    };
    // With both services the paired buttons show; otherwise a single one of the "1" buttons does.
    // QQBtn1 shows even when neither is installed. A WeChat that is too old counts as absent, and
    // it is the one case that brings the toast.
    const Case cases[] = {
        {true, true, true, {"weiChatBtn", "QQBtn"}, false},
        {true, true, false, {"weiXinBtn1"}, false},
        {false, true, true, {"QQBtn1"}, false},
        {false, true, false, {"QQBtn1"}, false},
        {true, false, true, {"QQBtn1"}, true},
    };
    for (const Case& c : cases) {
        // Lets a toast from the pass before fade, so the check at the end sees this pass alone.
        device.advance(ZQShowMessage::toastFadeSeconds + 1);
        kit::WeChatClient::shared().setInstalled(c.weChat);
        kit::WeChatClient::shared().setApiSupported(c.weChatCurrent);
        kit::QQClient::shared().setInstalled(c.qq);
        // The login screen is shown again after the switches are set, so that its buttons are
        // chosen from the new state.
        showLogin();
        std::vector<std::string> shown;
        // The names are tried in a fixed order, because the vectors are compared element by
        // element.
        for (const char* name : {"weiChatBtn", "QQBtn", "weiXinBtn1", "QQBtn1"}) {
            if (ui().isShown(name)) {
                shown.push_back(name);
            }
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(toastShown("微信API包版本低"), c.toast);
    }
}
