/*
 * Opens the URLs with which the QQ, WeChat and Alipay clients answer the application, and checks
 * both the value openURL returns and what follows from it. The fixture observes four notification
 * names from just after the launch, and the table compares the posted names for each answer. The
 * remaining tests look at what the table cannot show: the data carried, the order of
 * announcements, and delivery to a payment or login already under way. Nearly all URLs are built
 * by the clients themselves, so they match what those clients parse.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/clients/AlipayClient.h"
#include "kit/clients/QQClient.h"
#include "kit/clients/QQOAuth.h"
#include "kit/clients/WeChatClient.h"
#include "kit/foundation/NotificationCenter.h"
#include "tests/src/app/AppTestSupport.h"
#include "ui/FrameHandles.h"

namespace {

class UrlHandBackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        device.launch();
        // The share manager registers the QQ app id before any QQ share.
        qqLogin = kit::QQOAuth::make("1104000000", nullptr);
        for (const char* name : {"notificationWxLogin", "paySucceed", "notificationWxPaySucceed",
                                 "notificationQQShareSuccess"}) {
            // The vector is shared with the observer, so posts made later in the test show up in
            // it. The order of names matters too: the WeChat login test reads observed[0].
            auto received = device.observe(name);
            observed.push_back({name, received});
        }
    }

    // Every notification posted, by name, in the order of the observers.
    std::vector<std::string> postedNames() const {
        // Names are grouped by observer, not by time, and repeated once per post. A paySucceed
        // posted before a notificationWxLogin still comes out second, so a test of the posting
        // order has to record its own sequence.
        std::vector<std::string> names;
        for (const auto& [name, received] : observed) {
            for (std::size_t i = 0; i < received->size(); ++i) {
                names.push_back(name);
            }
        }
        return names;
    }
    bool logged(const std::string& line) const { return device.log().hasLine(line); }

    Device device;
    std::shared_ptr<kit::QQOAuth> qqLogin;
    std::vector<std::pair<std::string, std::shared_ptr<std::vector<kit::Notification>>>> observed;
};

struct HandBackCase {
    const char* name;
    // A function rather than a string, because table values are created before SetUp() runs. The
    // URL is thus built only after the launch and the QQ registration.
    std::function<std::string()> url;
    bool handled;
    std::vector<std::string> posted;
};

class HandBackChainTest : public UrlHandBackTest, public ::testing::WithParamInterface<HandBackCase> {};

TEST_P(HandBackChainTest, TurnsLibraryAnswersIntoNotifications) {
    const HandBackCase& c = GetParam();
    // The names are read straight after openURL without waiting, so the notifications must be
    // posted before it returns.
    EXPECT_EQ(device.openURL(c.url()), c.handled);
    EXPECT_EQ(postedNames(), c.posted);
}

kit::WeChatClient& weChat() {
    return kit::WeChatClient::shared();
}

// The return value and the notifications are independent. A successful QQ share posts its
// notification although openURL returns false, while a refused WeChat login returns true and posts
// nothing. A WeChat payment answered with 0 also stays silent here, because no payment has been
// entered as waiting.
INSTANTIATE_TEST_SUITE_P(
    Urls, HandBackChainTest,
    ::testing::Values(
        HandBackCase{"QQShareSucceeded",
                     [] { return kit::QQClient::shared().makeShareResponseURL(0); },
                     false,
                     {"notificationQQShareSuccess"}},
        HandBackCase{
            "QQShareCancelled", [] { return kit::QQClient::shared().makeShareResponseURL(-4); }, false, {}},
        HandBackCase{"WeChatLogin",
                     [] { return weChat().makeAuthResponseURL("c0de", "st4te", 0); },
                     true,
                     {"notificationWxLogin"}},
        HandBackCase{
            "WeChatLoginRefused", [] { return weChat().makeAuthResponseURL("", "st4te", -4); }, true, {}},
        HandBackCase{"WeChatPaidWithNoPaymentOfOursWaiting",
                     [] { return weChat().makePayResponseURL(0, "wx201"); },
                     true,
                     {}},
        HandBackCase{"WeChatPayCancelled", [] { return weChat().makePayResponseURL(-2, "wx201"); }, true, {}},
        HandBackCase{"WeChatShareAnswer", [] { return weChat().makeMessageResponseURL(0); }, true, {}},
        HandBackCase{"AlipayPayment",
                     [] { return kit::AlipayClient::makePaymentResultURL("vtAlipay", "9000", "T100"); },
                     true,
                     {}},
        HandBackCase{"AlipayAuthorisation",
                     [] { return kit::AlipayClient::makeAuthResultURL("vtAlipay", "9000"); },
                     false,
                     {}},
        HandBackCase{"Unknown", [] { return std::string("other://nothing?x=1"); }, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UrlHandBackTest, AWeChatLoginCarriesTheCodeAndTheState) {
    device.openURL(weChat().makeAuthResponseURL("c0de", "st4te", 0));
    const auto& received = *observed[0].second;
    // The size is asserted first, since indexing an empty vector below would be undefined.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].object, kit::Value("c0de"));
    EXPECT_EQ(received[0].userInfo["state"], kit::Value("st4te"));
}

TEST_F(UrlHandBackTest, AnAwaitedWeChatPaymentAnnouncesPaySucceedFirstAndOnlyOnce) {
    // As the payment form leaves it when its request went to WeChat.
    std::vector<std::string> sequence;
    // Enters wx201 as a waiting payment. Its callback writes into the same list as the observers,
    // which puts all three events in one order.
    FrameHandles::current().weChatPaymentsWaiting.add(&sequence, "wx201", [&sequence](int errCode) {
        sequence.push_back("answered " + std::to_string(errCode));
    });
    auto owner = std::make_shared<int>(0);
    // The observers are added in the reverse of the expected order, so a pass cannot come from the
    // order of registration.
    for (const char* name : {"notificationWxPaySucceed", "paySucceed"}) {
        kit::NotificationCenter::defaultCenter().addObserver(
            owner, name, [&sequence](const kit::Notification& n) { sequence.push_back(n.name); });
    }
    // Three answers arrive but only the middle one counts: wx202 was never entered, and the second
    // wx201 finds its entry already used up. Both notifications come before the callback.
    device.openURL(weChat().makePayResponseURL(0, "wx202"));
    device.openURL(weChat().makePayResponseURL(0, "wx201"));
    device.openURL(weChat().makePayResponseURL(0, "wx201"));
    EXPECT_EQ(sequence, (std::vector<std::string>{"paySucceed", "notificationWxPaySucceed", "answered 0"}));
}

TEST_F(UrlHandBackTest, AnAlipayResultReachesThePaymentUnderWay) {
    kit::Value result;
    // The payment has to be started before the URL is opened, as its callback is what receives the
    // result. The order number T100 appears in both the order text and the URL.
    kit::AlipayClient::shared().payOrder("out_trade_no=\"T100\"", "vtAlipay",
                                         [&](const kit::Value& dic) { result = dic; });
    EXPECT_TRUE(device.openURL(kit::AlipayClient::makePaymentResultURL("vtAlipay", "6001", "T100")));
    EXPECT_EQ(result["resultStatus"], kit::Value("6001"));
}

TEST_F(UrlHandBackTest, AnAlipayAuthorisationGoesToTheLoggingFallback) {
    std::string url = kit::AlipayClient::makeAuthResultURL("vtAlipay", "9000");
    // False is the expected return although the answer was read: the 9000 from the URL must turn
    // up in the log line.
    EXPECT_FALSE(device.openURL(url));
    EXPECT_TRUE(logged("alipay result 9000"));
}

TEST_F(UrlHandBackTest, AQQLoginAnswerIsHandedToTheLoginUnderWay) {
    // Authorising first puts a login under way to receive the answer. Unlike the share answers,
    // this one makes openURL return true, and the open id from the URL ends up in the login
    // object.
    ASSERT_TRUE(qqLogin->authorize({"get_user_info"}, false));
    EXPECT_TRUE(device.openURL(kit::QQClient::shared().makeLoginResponseURL(
        kit::QQClient::LoginOutcome::Success, "tok", "open1", 7200)));
    EXPECT_EQ(qqLogin->openId(), "open1");
}

}  // namespace
