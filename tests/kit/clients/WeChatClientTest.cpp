/*
 * Sends requests to the simulated WeChat and feeds answer URLs back, checking what the client
 * records and what the delegate receives. Registration comes first: the registered app id is also
 * the scheme that an answer must carry, and without it no request is sent. Answers go through
 * handleOpenURL, which either makes one response from the URL or returns false and leaves the
 * delegate alone. Requests go through sendReq, which keeps those that reached WeChat in a list for
 * each kind.
 */
#include "kit/clients/WeChatClient.h"

#include <gtest/gtest.h>

#include <vector>

#include "ClientsFixture.h"
#include "kit/ui/Application.h"

namespace {

struct RecordingDelegate : kit::WeChatResponseDelegate {
    void onResp(const kit::WeChatResponse& response) override { responses.push_back(response); }
    std::vector<kit::WeChatResponse> responses;
};

class WeChatClientTest : public ClientsFixture {
  protected:
    // Registers after the base reset, because a reset drops the registration, as the case on
    // refused requests shows.
    void SetUp() override {
        ClientsFixture::SetUp();
        client.registerApp("wx5f3e9a", "runner app");
    }
    kit::WeChatClient& client = kit::WeChatClient::shared();
    RecordingDelegate delegate;
};

TEST_F(WeChatClientTest, EachHandBackBecomesOneResponseOfItsKind) {
    using Kind = kit::WeChatResponse::Kind;
    struct Case {
        std::string url;
        Kind kind;
        int errCode;
        std::string code;
        std::string state;
        std::string prepayId;
    };
    // Each row is a URL and the response expected from it. The first has an ampersand in the code
    // and an equals sign in the state, which must not split the parameters. Fields that do not
    // belong to the kind stay empty, and failures such as -4 are delivered like successes. The
    // last row is written by hand: a pay answer without a prepay id is still accepted.
    const std::vector<Case> cases = {
        {client.makeAuthResponseURL("0a1B&c", "st=9", 0), Kind::Auth, 0, "0a1B&c", "st=9", ""},
        {client.makeAuthResponseURL("", "st", -4), Kind::Auth, -4, "", "st", ""},
        {client.makeMessageResponseURL(0), Kind::Message, 0, "", "", ""},
        {client.makeMessageResponseURL(-2), Kind::Message, -2, "", "", ""},
        {client.makePayResponseURL(0, "wx201"), Kind::Pay, 0, "", "", "wx201"},
        {client.makePayResponseURL(-2, "wx202"), Kind::Pay, -2, "", "", "wx202"},
        {"wx5f3e9a://pay/?errCode=0", Kind::Pay, 0, "", "", ""},
    };
    for (const auto& c : cases) {
        // Emptied for each URL, so a size of 1 means that this URL gave exactly one response.
        delegate.responses.clear();
        EXPECT_TRUE(client.handleOpenURL(c.url, &delegate)) << c.url;
        ASSERT_EQ(delegate.responses.size(), 1u) << c.url;
        const auto& response = delegate.responses.front();
        EXPECT_EQ(response.kind, c.kind) << c.url;
        EXPECT_EQ(response.errCode, c.errCode) << c.url;
        EXPECT_EQ(response.code, c.code) << c.url;
        EXPECT_EQ(response.state, c.state) << c.url;
        EXPECT_EQ(response.prepayId, c.prepayId) << c.url;
    }
}

TEST_F(WeChatClientTest, URLsThatAreNotWeChatsAnswerAreRefusedWithoutACallback) {
    // An error code that is empty or not a number makes the URL invalid; reading it as 0 would
    // report a success that nobody sent.
    const std::vector<std::string> urls = {
        "wxother://oauth/?code=c&state=s&errCode=0",  // another app's scheme
        "wx5f3e9a://share/?errCode=0",                // unknown kind
        "wx5f3e9a://pay/?errCode=",                   // no error code
        "wx5f3e9a://pay/?errCode=zero",
        "vtAlipay://safepay/?resultStatus=9000",
        "tencent1105://response_from_qq?source=qq&source_scheme=mqqapi&error=0&version=1",
        "not a url",
    };
    for (const auto& url : urls) {
        EXPECT_FALSE(client.handleOpenURL(url, &delegate)) << url;
    }
    EXPECT_TRUE(delegate.responses.empty());
}

// The app id was registered in lower case. URL schemes are compared without regard to case, so the
// upper-case form is the same one.
TEST_F(WeChatClientTest, AnswerSchemeMatchesWithoutRegardToCase) {
    EXPECT_TRUE(client.handleOpenURL("WX5F3E9A://pay/?errCode=0", &delegate));
    EXPECT_EQ(delegate.responses.size(), 1u);
}

TEST_F(WeChatClientTest, RequestsThatReachWeChatAreRecordedAsSent) {
    kit::WeChatMessageRequest share;
    share.scene = kit::WeChatMessageRequest::sceneTimeline;
    share.message.media = kit::WeChatMediaMessage::Media::Webpage;
    share.message.description = "5 km";
    // The length is given because the third byte is zero; as a plain C string the data would end
    // after two bytes instead of four.
    share.message.thumbData = std::string("\xff\xd8\x00\x01", 4);
    share.message.webpageUrl = "http://host/run?id=7";
    // The values go by field order: the second is the prepay id and the fourth the time stamp, and
    // both are read back below.
    kit::WeChatPayRequest pay{"1230001", "wx201", "ABCDEF", 1767603600u, "Sign=WXPay", "0F0F", "wx5f3e9a"};

    const std::size_t opened = kit::Application::shared().applicationsOpened().size();
    EXPECT_TRUE(client.sendReq(kit::WeChatAuthRequest{"snsapi_userinfo", "s1"}));
    EXPECT_TRUE(client.sendReq(share));
    EXPECT_TRUE(client.sendReq(pay));
    // Only the payment takes the user to WeChat.
    ASSERT_EQ(kit::Application::shared().applicationsOpened().size(), opened + 1);
    EXPECT_EQ(kit::Application::shared().applicationsOpened().back(), "WeChat");

    ASSERT_EQ(client.authRequests().size(), 1u);
    EXPECT_EQ(client.authRequests()[0].scope, "snsapi_userinfo");
    EXPECT_EQ(client.authRequests()[0].state, "s1");
    ASSERT_EQ(client.messageRequests().size(), 1u);
    const auto& sent = client.messageRequests()[0];
    EXPECT_EQ(sent.scene, 1);
    EXPECT_FALSE(sent.bText);
    // No title was set, and it is recorded as nil, not as empty text.
    EXPECT_TRUE(sent.message.title.isNil());
    EXPECT_EQ(sent.message.description, kit::Value("5 km"));
    EXPECT_EQ(sent.message.thumbData.size(), 4u);
    EXPECT_EQ(sent.message.webpageUrl, kit::Value("http://host/run?id=7"));
    ASSERT_EQ(client.payRequests().size(), 1u);
    EXPECT_EQ(client.payRequests()[0].prepayId, "wx201");
    EXPECT_EQ(client.payRequests()[0].timeStamp, 1767603600u);
    EXPECT_EQ(client.registeredDescription(), "runner app");
}

// Tries three separate reasons for a refusal: WeChat not installed, requests refused, and no
// registration.
TEST_F(WeChatClientTest, NothingIsSentWhenWeChatCannotTakeIt) {
    auto refusesAuth = [&] { return !client.sendReq(kit::WeChatAuthRequest{"snsapi_userinfo", "s"}); };

    client.setInstalled(false);
    EXPECT_TRUE(refusesAuth());
    // Installed again before the next switch, so the refusal that follows can come only from
    // setRefusesRequests.
    client.setInstalled(true);
    client.setRefusesRequests(true);
    EXPECT_TRUE(refusesAuth());
    client.resetForTesting();
    EXPECT_TRUE(refusesAuth()) << "not registered";
    EXPECT_TRUE(client.authRequests().empty());
}

// In the third row support is on while the application is missing, and both answers are false:
// support counts only with WeChat installed.
TEST_F(WeChatClientTest, InstalledAndSupportedStates) {
    struct Case {
        bool installed, supported, expectInstalled, expectSupported;
    };
    for (const auto& c : std::vector<Case>{
             {true, true, true, true}, {true, false, true, false}, {false, true, false, false}}) {
        // Both switches are set on each pass, so no row depends on the one before it.
        client.setInstalled(c.installed);
        client.setApiSupported(c.supported);
        EXPECT_EQ(client.isWXAppInstalled(), c.expectInstalled);
        EXPECT_EQ(client.isWXAppSupportApi(), c.expectSupported);
    }
}

}  // namespace
