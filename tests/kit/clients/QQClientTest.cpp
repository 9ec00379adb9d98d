/*
 * Plays the QQ application's part in logging in, fetching a profile and sharing, and checks what
 * reaches the delegates. A login goes in a fixed order: authorize puts it under way, a login
 * response URL ends it, and getUserInfo may then ask for the profile, which arrives on a later
 * turn of the run loop. The URLs go to the static handler of the login class, which has to find
 * the login under way by itself, while shares are answered through the client. Both sides use the
 * app id 1105, which appears in the scheme tencent1105.
 */
#include "kit/clients/QQClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientsFixture.h"
#include "kit/clients/QQOAuth.h"

namespace {

// Turns each login callback into a word, so one comparison shows both which callbacks came and
// that no others did.
struct LoginRecorder : kit::QQLoginDelegate {
    void loginFinished() override { calls.push_back("finished"); }
    void loginNotFinished(bool cancelled) override {
        calls.push_back(cancelled ? "cancelled" : "not finished");
    }
    void noNetwork() override { calls.push_back("no network"); }
    void userInfoReceived(const kit::QQUserInfoResponse& response) override { userInfo.push_back(response); }
    std::vector<std::string> calls;
    std::vector<kit::QQUserInfoResponse> userInfo;
};

struct ShareRecorder : kit::QQShareResponseDelegate {
    void onResp(const kit::QQShareResponse& response) override { results.push_back(response.result); }
    std::vector<std::string> results;
};

class QQClientTest : public ClientsFixture {
  protected:
    // The base reset has to come first: making the login object also registers its app id with the
    // QQ client, as the sharing case reads back, and a later reset could undo that.
    void SetUp() override {
        ClientsFixture::SetUp();
        login = kit::QQOAuth::make("1105", &recorder);
    }
    kit::QQClient& client = kit::QQClient::shared();
    // Declared before login, which is given its address, so it is destroyed after login.
    LoginRecorder recorder;
    std::shared_ptr<kit::QQOAuth> login;
    const std::vector<std::string> permissions{"get_info", "get_user_info", "get_simple_userinfo"};
};

TEST_F(QQClientTest, ShareAnswerIsTheCallbackURLWithItsResult) {
    ShareRecorder shares;
    EXPECT_EQ(client.makeShareResponseURL(0),
              "tencent1105://response_from_qq?source=qq&source_scheme=mqqapi&error=0&version=1");

    EXPECT_TRUE(client.handleOpenURL(client.makeShareResponseURL(0), &shares));
    EXPECT_TRUE(client.handleOpenURL(client.makeShareResponseURL(-4), &shares));
    // Three refusals follow: the scheme of another app id, a share answer without an error value,
    // and a login answer. None of them may add to the results, which keep just 0 and -4.
    EXPECT_FALSE(client.handleOpenURL("tencent999://response_from_qq?error=0", &shares));
    EXPECT_FALSE(client.handleOpenURL("tencent1105://response_from_qq?source=qq", &shares));
    EXPECT_FALSE(
        client.handleOpenURL(client.makeLoginResponseURL(kit::QQClient::LoginOutcome::Cancelled), &shares));
    EXPECT_EQ(shares.results, (std::vector<std::string>{"0", "-4"}));
}

TEST_F(QQClientTest, LoginHandBackReachesTheLoginUnderWayAsItsCallback) {
    using Outcome = kit::QQClient::LoginOutcome;
    struct Case {
        Outcome outcome;
        std::string call;
    };
    // The same login object serves all four outcomes. A hand-back ends the login whatever its
    // outcome, so each pass has to authorize again.
    for (const auto& c : std::vector<Case>{{Outcome::Success, "finished"},
                                           {Outcome::Cancelled, "cancelled"},
                                           {Outcome::Failed, "not finished"},
                                           {Outcome::NoNetwork, "no network"}}) {
        recorder.calls.clear();
        ASSERT_TRUE(login->authorize(permissions, false));
        EXPECT_TRUE(
            kit::QQOAuth::handleOpenURL(client.makeLoginResponseURL(c.outcome, "TOKEN", "OPEN", 7776000)));
        EXPECT_EQ(recorder.calls, std::vector<std::string>{c.call});
    }
    // Each authorize call records the permissions it asked for, so four passes leave four equal
    // lists.
    EXPECT_EQ(client.authorizations(), std::vector<std::vector<std::string>>(4, permissions));
}

TEST_F(QQClientTest, SuccessfulLoginKeepsTokenOpenIdAndExpiry) {
    login->authorize(permissions, false);
    // The token contains characters with a meaning of their own in a URL, and must come back
    // unchanged.
    ASSERT_TRUE(kit::QQOAuth::handleOpenURL(
        client.makeLoginResponseURL(kit::QQClient::LoginOutcome::Success, "T+/=", "0PEN", 3600)));
    EXPECT_EQ(login->accessToken(), "T+/=");
    EXPECT_EQ(login->openId(), "0PEN");
    // The expiry is the current time plus the 3600 seconds of the answer. The manual clock has not
    // moved from its start, so the sum is exact.
    EXPECT_DOUBLE_EQ(login->expirationDate(), kit::ManualClock::defaultStart + 3600);
}

TEST_F(QQClientTest, LoginHandBackWithoutALoginUnderWayIsNotTaken) {
    auto url = client.makeLoginResponseURL(kit::QQClient::LoginOutcome::Success, "T", "O", 60);
    EXPECT_FALSE(kit::QQOAuth::handleOpenURL(url)) << "never authorised";

    login->authorize(permissions, false);
    EXPECT_TRUE(kit::QQOAuth::handleOpenURL(url));
    EXPECT_FALSE(kit::QQOAuth::handleOpenURL(url)) << "answered already";

    // A login is under way again, but its object is destroyed before the answer. The handler must
    // find nobody to answer, and the one recorded call is from the hand-back accepted above.
    login->authorize(permissions, false);
    login.reset();
    EXPECT_FALSE(kit::QQOAuth::handleOpenURL(url)) << "login object gone";
    EXPECT_EQ(recorder.calls.size(), 1u);
}

TEST_F(QQClientTest, UserInfoIsAnsweredOnALaterTurnWithTheScriptedProfile) {
    // Without a login the call fails and sends no request, so the count at the end is 1 and not 2.
    EXPECT_FALSE(login->getUserInfo()) << "not logged in";

    kit::Value profile(kit::Value::Dictionary{{"nickname", "阿跑"}, {"gender", "男"}});
    client.setUserInfoAnswer({0, profile});
    login->authorize(permissions, false);
    kit::QQOAuth::handleOpenURL(
        client.makeLoginResponseURL(kit::QQClient::LoginOutcome::Success, "T", "O", 60));
    ASSERT_TRUE(login->getUserInfo());
    // True from getUserInfo means only that the request was made; the answer needs a turn of the
    // run loop.
    EXPECT_TRUE(recorder.userInfo.empty());

    kit::RunLoop::main().runOnce();
    ASSERT_EQ(recorder.userInfo.size(), 1u);
    EXPECT_EQ(recorder.userInfo[0].retCode, 0);
    EXPECT_EQ(recorder.userInfo[0].jsonResponse, profile);
    EXPECT_EQ(client.userInfoRequestCount(), 1);
}

// The login object goes away between request and answer. The recorder is still there to be called,
// so its empty list shows that the answer was dropped.
TEST_F(QQClientTest, UserInfoAnswerForAGoneLoginObjectIsDropped) {
    login->authorize(permissions, false);
    kit::QQOAuth::handleOpenURL(
        client.makeLoginResponseURL(kit::QQClient::LoginOutcome::Success, "T", "O", 60));
    login->getUserInfo();
    login.reset();
    kit::RunLoop::main().runOnce();
    EXPECT_TRUE(recorder.userInfo.empty());
}

TEST_F(QQClientTest, SharesReachQQOnlyWhenInstalled) {
    kit::QQShareMessage news;
    news.kind = kit::QQShareMessage::Kind::Url;
    news.url = "http://host/post/3";
    news.title = "跑步";
    news.previewImageData = "jpeg";
    news.targetContentType = kit::QQShareMessage::targetNews;

    EXPECT_TRUE(client.sendReq(news));
    client.setInstalled(false);
    EXPECT_FALSE(client.sendReq(news));
    // The share refused while QQ was not installed is not recorded, so only the first is here.
    ASSERT_EQ(client.sentMessages().size(), 1u);
    EXPECT_EQ(client.sentMessages()[0].url, kit::Value("http://host/post/3"));
    // The description was never set and stays nil; it does not turn into empty text.
    EXPECT_TRUE(client.sentMessages()[0].description.isNil());
    EXPECT_EQ(client.sentMessages()[0].targetContentType, 3);
    EXPECT_EQ(client.registeredAppId(), "1105");
}

TEST_F(QQClientTest, InstalledAndSupportedStates) {
    client.setApiSupported(false);
    EXPECT_TRUE(client.isQQInstalled());
    EXPECT_FALSE(client.isQQSupportApi());
    // Support is switched on while the application is missing. It still reads false, since support
    // needs an installed QQ.
    client.setApiSupported(true);
    client.setInstalled(false);
    EXPECT_FALSE(client.isQQInstalled());
    EXPECT_FALSE(client.isQQSupportApi());
}

}  // namespace
