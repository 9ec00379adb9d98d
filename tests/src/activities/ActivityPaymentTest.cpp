#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <cmath>

#include "activities/ActivityPayViewController.h"
#include "activities/AlipayOrderString.h"
#include "activities/JoinActivityViewController.h"
#include "activities/WeChatPaySigner.h"
#include "kit/clients/AlipayClient.h"
#include "kit/clients/WeChatClient.h"
#include "kit/foundation/RunLoop.h"
#include "tests/src/activities/ActivityFixture.h"

namespace {

std::string upperHexMd5(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 0x0F]);
    }
    return out;
}

std::string unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// A paid activity's page, its sign-up form with the participant entered, and the chosen channel.
class ActivityPayment : public ActivityFixture {
  protected:
    void openFilledForm(int channelRow, const std::string& title = "城市夜跑",
                        const std::string& price = "79") {
        server().page(activityPagePath, "<html></html>");
        page = show<JoinActivityViewController>(
            "JoinActivityViewController",
            [&](JoinActivityViewController& shown) { shown.passInfo = activity(price, title); });
        ASSERT_TRUE(ui().tap("btnJoin"));
        form = std::dynamic_pointer_cast<ActivityPayViewController>(device.topScreen()->shared_from_this());
        ASSERT_TRUE(form);
        fillParticipant();
        ASSERT_TRUE(ui().selectRow("tableView", channelRow));
    }
    void payAlipay(const std::string& title = "城市夜跑") {
        server().reply("addAliPayOrder", FakeReply::xml(reply("<rt>0</rt><outTradeSn>T100</outTradeSn>"
                                                              "<actuallyPaid>1</actuallyPaid>")));
        openFilledForm(8, title);
        ASSERT_TRUE(ui().tap("btnPay"));
        awaitCommand("addAliPayOrder");
        ASSERT_TRUE(waitFor([&] { return form->showLoad->loadImage()->hidden; }));
    }
    void payWeChat(const std::string& prepayElement) {
        server().reply("addWxOrder",
                       FakeReply::xml(reply("<rt>0</rt><outTradeSn>T200</outTradeSn>" + prepayElement)));
        openFilledForm(9);
        ASSERT_TRUE(ui().tap("btnPay"));
        awaitCommand("addWxOrder");
        ASSERT_TRUE(waitFor([&] { return form->showLoad->loadImage()->hidden; }));
    }
    bool pageJoined() const {
        return !page->btnJoin->userInteractionEnabled && page->btnJoin->currentTitle() == "已经报名";
    }
    bool loggedAnywhere(const std::string& part) const { return device.log().holds(part); }

    std::shared_ptr<JoinActivityViewController> page;
    std::shared_ptr<ActivityPayViewController> form;
};

TEST_F(ActivityPayment, AlipayGetsTheSignedOrderStringOfTheFormsTotal) {
    payAlipay("A&B跑");
    const auto& orders = kit::AlipayClient::shared().payOrders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].scheme, "vtAlipay");
    const std::string& signedOrder = orders[0].orderString;
    const std::size_t signAt = signedOrder.find("&sign=\"");
    ASSERT_NE(signAt, std::string::npos);
    const std::string order = signedOrder.substr(0, signAt);
    EXPECT_EQ(
        order,
        "partner=\"2088001\"&seller_id=\"seller@vantu.example\"&out_trade_no=\"T100\"&subject=\"A&B跑\""
        "&body=\"活动报名费\"&total_fee=\"79.00\""
        "&notify_url=\"http://notify.vantu.example:8080/vantu/notify/alipay\""
        "&service=\"mobile.securitypay.pay\"&payment_type=\"1\"&_input_charset=\"utf-8\"&it_b_pay=\"30m\""
        "&show_url=\"m.alipay.com\"");
    const std::string tail = signedOrder.substr(signAt + 7);
    const std::string suffix = "\"&sign_type=\"RSA\"";
    ASSERT_GT(tail.size(), suffix.size());
    ASSERT_EQ(tail.substr(tail.size() - suffix.size()), suffix);
    const std::string escapedSignature = tail.substr(0, tail.size() - suffix.size());
    EXPECT_EQ(escapedSignature.find_first_of("+/=\n"), std::string::npos);
    EXPECT_TRUE(verifies(order, unescaped(escapedSignature)));
    EXPECT_FALSE(loggedAnywhere(testKey().privateBase64.substr(20, 40)));
}

TEST_F(ActivityPayment, APaidOrderEndsTheSignUpOnceConfirmed) {
    payAlipay();
    auto paid = device.observe("paySucceed");
    ASSERT_TRUE(device.openURL(kit::AlipayClient::makePaymentResultURL("vtAlipay", "9000")));
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTexts(), std::make_pair(std::string("恭喜"), std::string("报名成功")));
    EXPECT_TRUE(paid->empty());
    EXPECT_FALSE(pageJoined());
    ASSERT_TRUE(ui().tap("btnOK"));
    EXPECT_EQ(paid->size(), 1u);
    EXPECT_FALSE(form->btnPay->userInteractionEnabled);
    EXPECT_EQ(device.topScreen(), page.get());
    EXPECT_TRUE(pageJoined());
}

struct UnpaidCase {
    const char* status;
    const char* toast;  // nullptr: nothing shown
};

class UnpaidAlipay : public ActivityPayment, public ::testing::WithParamInterface<UnpaidCase> {};

TEST_P(UnpaidAlipay, LeavesTheFormReadyToPayAgain) {
    payAlipay();
    ASSERT_TRUE(device.openURL(kit::AlipayClient::makePaymentResultURL("vtAlipay", GetParam().status)));
    if (GetParam().toast) {
        EXPECT_TRUE(toastShown(GetParam().toast));
    } else {
        EXPECT_TRUE(ZQShowMessage::toastTexts().empty());
    }
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(device.topScreen(), form.get());
    EXPECT_TRUE(form->btnPay->userInteractionEnabled);
    ASSERT_TRUE(ui().tap("btnPay"));
    awaitCommand("addAliPayOrder", 2);
}

INSTANTIATE_TEST_SUITE_P(Results, UnpaidAlipay,
                         ::testing::Values(UnpaidCase{"6001", "取消支付"}, UnpaidCase{"4000", "订单支付失败"},
                                           UnpaidCase{"8000", nullptr}));

TEST_F(ActivityPayment, ACouponWorthMoreThanThePriceMakesTheTotalZero) {
    server().reply("addAliPayOrder", FakeReply::xml(reply("<rt>0</rt><outTradeSn>T100</outTradeSn>")));
    server().reply("checkCoupon", FakeReply::xml(reply("<rt>0</rt><couponValue>120</couponValue>")));
    openFilledForm(8);
    ASSERT_TRUE(ui().selectRow("tableView", 5));
    ASSERT_TRUE(ui().type("text", "BIG"));
    ASSERT_TRUE(ui().tap("btn"));
    ASSERT_TRUE(waitForDialog());
    ASSERT_TRUE(ui().tap("btnOK"));
    EXPECT_EQ(form->lbCouponPrice->text(), "120");
    EXPECT_EQ(form->lbTotalPrice->text(), "0.0 元");
    ASSERT_TRUE(ui().tap("btnPay"));
    ASSERT_TRUE(waitFor([] { return !kit::AlipayClient::shared().payOrders().empty(); }));
    EXPECT_NE(kit::AlipayClient::shared().payOrders()[0].orderString.find("&total_fee=\"0.00\"&"),
              std::string::npos);
}

TEST_F(ActivityPayment, APriceBelowZeroFromTheServerIsShownAndPaidAsZero) {
    server().reply("addAliPayOrder", FakeReply::xml(reply("<rt>0</rt><outTradeSn>T100</outTradeSn>")));
    openFilledForm(8, "城市夜跑", "-5");
    EXPECT_EQ(form->lbTotalPrice->text(), "0.0 元");
    ASSERT_TRUE(ui().tap("btnPay"));
    ASSERT_TRUE(waitFor([] { return !kit::AlipayClient::shared().payOrders().empty(); }));
    EXPECT_NE(kit::AlipayClient::shared().payOrders()[0].orderString.find("&total_fee=\"0.00\"&"),
              std::string::npos);
}

struct UnpayableOrder {
    const char* opType;
    const char* answer;
    const char* toast;  // nullptr: none
};

class UnpayableOrders : public ActivityPayment, public ::testing::WithParamInterface<UnpayableOrder> {};

// An order reply that does not say it was placed, or names no trade, reaches no payment service.
TEST_P(UnpayableOrders, AreNeverPaid) {
    const UnpayableOrder& order = GetParam();
    const bool alipay = std::string(order.opType) == "addAliPayOrder";
    server().reply(order.opType, FakeReply::xml(reply(order.answer)));
    openFilledForm(alipay ? 8 : 9);
    ASSERT_TRUE(ui().tap("btnPay"));
    awaitCommand(order.opType);
    ASSERT_TRUE(waitFor([&] { return form->showLoad->loadImage()->hidden; }));
    settle();
    EXPECT_TRUE(kit::AlipayClient::shared().payOrders().empty());
    EXPECT_TRUE(kit::WeChatClient::shared().payRequests().empty());
    EXPECT_FALSE(dialogShown());
    if (order.toast) {
        EXPECT_TRUE(toastShown(order.toast));
    } else {
        EXPECT_TRUE(ZQShowMessage::toastTexts().empty());
    }
    EXPECT_EQ(device.topScreen(), form.get());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, UnpayableOrders,
    ::testing::Values(UnpayableOrder{"addAliPayOrder", "<outTradeSn>T100</outTradeSn>", nullptr},
                      UnpayableOrder{"addAliPayOrder", "<rt>ok</rt><outTradeSn>T100</outTradeSn>", nullptr},
                      UnpayableOrder{"addWxOrder", "<rt></rt><prepayId>wx201</prepayId>", nullptr},
                      UnpayableOrder{"addAliPayOrder", "<rt>0</rt>", "订单支付失败"},
                      UnpayableOrder{"addAliPayOrder", "<rt>0</rt><outTradeSn></outTradeSn>", "订单支付失败"},
                      UnpayableOrder{"addWxOrder", "<prepayId>wx201</prepayId>", nullptr}));

TEST_F(ActivityPayment, MissingMerchantSettingsAreToldAndNothingIsPaid) {
    kit::Settings::shared().set("alipay.sellerId", "");
    payAlipay();
    EXPECT_EQ(device.frontAlertTitle(), "提示缺少partner或者seller或者私钥。");
    EXPECT_TRUE(kit::AlipayClient::shared().payOrders().empty());
}

TEST_F(ActivityPayment, AnUnreadableKeyPaysNothingAndShowsNothing) {
    kit::Settings::shared().set("alipay.privateKey", "bm90IGEga2V5IGF0IGFsbA==");
    payAlipay();
    EXPECT_TRUE(kit::AlipayClient::shared().payOrders().empty());
    EXPECT_EQ(device.frontAlertTitle(), "");
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(loggedAnywhere("bm90IGEga2V5"));
}

TEST(AlipayOrderStringTest, FormatsTheTotalWithTwoDecimalsAndLeavesOutMissingValues) {
    AlipayOrderString::Merchant merchant{"P", "S", "K", "", ""};
    const std::pair<double, const char*> totals[] = {{79, "79.00"}, {0, "0.00"}, {78.996, "79.00"}};
    for (const auto& [total, shown] : totals) {
        const std::string order = AlipayOrderString::orderString(merchant, std::nullopt, "跑", total);
        EXPECT_NE(order.find(std::string("&total_fee=\"") + shown + "\"&"), std::string::npos) << order;
        EXPECT_EQ(order.find("out_trade_no"), std::string::npos);
        EXPECT_EQ(order.find("notify_url"), std::string::npos);
        EXPECT_EQ(order.find("show_url"), std::string::npos);
    }
}

TEST_F(ActivityPayment, WeChatPayGetsARequestSignedWithTheApiKey) {
    device.advance(1234.7);
    const auto seconds = static_cast<std::uint32_t>(std::floor(kit::RunLoop::main().now()));
    payWeChat("<prepayId>wx201</prepayId>");
    const auto& requests = kit::WeChatClient::shared().payRequests();
    ASSERT_EQ(requests.size(), 1u);
    const kit::WeChatPayRequest& request = requests[0];
    const std::string timestamp = std::to_string(seconds);
    const std::string nonce = upperHexMd5(timestamp);
    EXPECT_EQ(request.timeStamp, seconds);
    EXPECT_EQ(request.nonceStr, nonce);
    EXPECT_EQ(request.partnerId, "1230001");
    EXPECT_EQ(request.prepayId, "wx201");
    EXPECT_EQ(request.package, "Sign=WXPay");
    EXPECT_EQ(request.openID, "wx0a1b2c3d");
    EXPECT_EQ(request.sign, upperHexMd5("appid=wx0a1b2c3d&noncestr=" + nonce +
                                        "&package=Sign=WXPay&partnerid=1230001&prepayid=wx201&timestamp=" +
                                        timestamp + "&key=" + apiKey));
    EXPECT_FALSE(loggedAnywhere(apiKey));
}

TEST_F(ActivityPayment, AnEmptyPrepayIdIsSentButNotSigned) {
    payWeChat("<prepayId></prepayId>");
    const auto& requests = kit::WeChatClient::shared().payRequests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string timestamp = std::to_string(requests[0].timeStamp);
    EXPECT_EQ(requests[0].prepayId, "");
    EXPECT_EQ(requests[0].sign,
              upperHexMd5("appid=wx0a1b2c3d&noncestr=" + requests[0].nonceStr +
                          "&package=Sign=WXPay&partnerid=1230001&timestamp=" + timestamp + "&key=" + apiKey));
}

TEST_F(ActivityPayment, AnOrderWithoutPrepayIdSendsNothing) {
    payWeChat("");
    EXPECT_TRUE(kit::WeChatClient::shared().payRequests().empty());
    EXPECT_FALSE(dialogShown());
}

TEST_F(ActivityPayment, WeChatsSuccessClosesTheJoinButtonAndTheForm) {
    payWeChat("<prepayId>wx201</prepayId>");
    ASSERT_TRUE(device.openURL(kit::WeChatClient::shared().makePayResponseURL(0)));
    EXPECT_TRUE(pageJoined());
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTexts(), std::make_pair(std::string("恭喜"), std::string("报名成功")));
    ASSERT_TRUE(ui().tap("btnOK"));
    EXPECT_FALSE(form->btnPay->userInteractionEnabled);
    EXPECT_EQ(device.topScreen(), page.get());
}

TEST_F(ActivityPayment, ACancelledWeChatPayIsAnsweredAndALaterSuccessIsNotOurs) {
    payWeChat("<prepayId>wx201</prepayId>");
    ASSERT_TRUE(device.openURL(kit::WeChatClient::shared().makePayResponseURL(-2)));
    ASSERT_TRUE(device.openURL(kit::WeChatClient::shared().makePayResponseURL(0)));
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(pageJoined());
}

// After a relaunch an Alipay payment may wait: a WeChat success hand-back is not its answer.
TEST_F(ActivityPayment, AWeChatSuccessWithOnlyAnAlipayPaymentWaitingChangesNothing) {
    auto paid = device.observe("paySucceed");
    payAlipay();
    ASSERT_TRUE(device.openURL(kit::WeChatClient::shared().makePayResponseURL(0)));
    EXPECT_FALSE(dialogShown());
    EXPECT_TRUE(paid->empty());
    EXPECT_FALSE(pageJoined());
    EXPECT_TRUE(form->btnPay->userInteractionEnabled);

    ASSERT_TRUE(device.openURL(kit::AlipayClient::makePaymentResultURL("vtAlipay", "9000")));
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTexts(), std::make_pair(std::string("恭喜"), std::string("报名成功")));
}

// Paid again by the other channel before the first order's answer: only the newer order is paid.
TEST_F(ActivityPayment, AnOrderReplacedByANewerOneIsNotPaid) {
    server().reply("addAliPayOrder", FakeReply::stall());
    server().reply("addWxOrder", FakeReply::xml(reply("<rt>0</rt><prepayId>wx201</prepayId>")));
    openFilledForm(8);
    ASSERT_TRUE(ui().tap("btnPay"));
    awaitCommand("addAliPayOrder");
    ASSERT_TRUE(ui().selectRow("tableView", 9));
    ASSERT_TRUE(ui().tap("btnPay"));
    ASSERT_TRUE(waitFor([] { return !kit::WeChatClient::shared().payRequests().empty(); }));
    server().answerStalled("addAliPayOrder", 0,
                           FakeReply::xml(reply("<rt>0</rt><outTradeSn>T100</outTradeSn>")));
    settle();
    EXPECT_TRUE(kit::AlipayClient::shared().payOrders().empty());
    ASSERT_TRUE(device.openURL(kit::WeChatClient::shared().makePayResponseURL(0)));
    EXPECT_TRUE(pageJoined());
    ASSERT_TRUE(dialogShown());
}

struct LeavingCase {
    const char* channel;
    int row;
    const char* opType;
    const char* answer;
};

// The user taps pay, then leaves the form before the server places the order.
class PaidAfterLeaving : public ActivityPayment, public ::testing::WithParamInterface<LeavingCase> {
  protected:
    bool alipay() const { return std::string(GetParam().channel) == "alipay"; }
    void payThenLeave() {
        server().reply(GetParam().opType, FakeReply::stall());
        openFilledForm(GetParam().row);
        ASSERT_TRUE(ui().tap("btnPay"));
        awaitCommand(GetParam().opType);
        std::weak_ptr<ActivityPayViewController> left = form;
        form.reset();
        device.topScreen()->navigationController()->popViewControllerAnimated(false);
        ASSERT_EQ(device.topScreen(), page.get());
        ASSERT_TRUE(left.expired());
    }
    void answerOrder() {
        server().answerStalled(GetParam().opType, 0, FakeReply::xml(reply(GetParam().answer)));
    }
    // The payment application says paid, once it was asked to pay.
    bool paidInTheChannel() {
        if (alipay()) {
            return waitFor([] { return !kit::AlipayClient::shared().payOrders().empty(); }) &&
                   device.openURL(kit::AlipayClient::makePaymentResultURL("vtAlipay", "9000"));
        }
        return waitFor([] { return !kit::WeChatClient::shared().payRequests().empty(); }) &&
               device.openURL(kit::WeChatClient::shared().makePayResponseURL(0));
    }
};

TEST_P(PaidAfterLeaving, IsReportedOnTheActivityPageItWasFor) {
    payThenLeave();
    answerOrder();
    ASSERT_TRUE(paidInTheChannel());
    EXPECT_TRUE(pageJoined());
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTexts(), std::make_pair(std::string("恭喜"), std::string("报名成功")));
    ASSERT_TRUE(ui().tap("btnOK"));
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(device.topScreen(), page.get());
}

// Refused or timed out after the user left, the order has no form to tell and shows nothing.
TEST_P(PaidAfterLeaving, ARefusedOrderShowsNothing) {
    payThenLeave();
    server().answerStalled(GetParam().opType, 0, FakeReply::xml(reply("<rt>5</rt>")));
    settle();
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(pageJoined());
    EXPECT_TRUE(kit::AlipayClient::shared().payOrders().empty());
    EXPECT_TRUE(kit::WeChatClient::shared().payRequests().empty());
}

TEST_P(PaidAfterLeaving, AnOrderTimingOutShowsNothing) {
    payThenLeave();
    device.advance(UseUrlConnect::defaultRequestTime + 1);
    EXPECT_TRUE(ZQShowMessage::toastTexts().empty());
    EXPECT_FALSE(dialogShown());
}

TEST_P(PaidAfterLeaving, LeavesThePageOfAnotherActivityAsItWas) {
    payThenLeave();
    auto other = activity("79", "湖边慢跑");
    other->acitivityId = "B9";
    page = show<JoinActivityViewController>(
        "JoinActivityViewController", [&](JoinActivityViewController& shown) { shown.passInfo = other; });
    answerOrder();
    ASSERT_TRUE(paidInTheChannel());
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTexts(), std::make_pair(std::string("恭喜"), std::string("报名成功")));
    EXPECT_TRUE(page->btnJoin->userInteractionEnabled);
    EXPECT_EQ(page->btnJoin->currentTitle(), "我要报名");
}

INSTANTIATE_TEST_SUITE_P(
    Channels, PaidAfterLeaving,
    ::testing::Values(LeavingCase{"alipay", 8, "addAliPayOrder", "<rt>0</rt><outTradeSn>T100</outTradeSn>"},
                      LeavingCase{"wechat", 9, "addWxOrder", "<rt>0</rt><prepayId>wx201</prepayId>"}),
    [](const ::testing::TestParamInfo<LeavingCase>& info) { return std::string(info.param.channel); });

// A coupon whose value is no amount of money, or below 0, is no coupon: the total stays the price.
TEST_F(ActivityPayment, ACouponOfNoUsableValueLeavesThePrice) {
    server().reply("addAliPayOrder", FakeReply::xml(reply("<rt>0</rt><outTradeSn>T100</outTradeSn>")));
    openFilledForm(8, "城市夜跑", "99");
    for (const char* value : {"-10", "ten", ""}) {
        server().reply("checkCoupon", FakeReply::xml(reply(std::string("<rt>0</rt><couponValue>") + value +
                                                           "</couponValue><couponDesc>券</couponDesc>")));
        ASSERT_TRUE(ui().selectRow("tableView", 5));
        ASSERT_TRUE(ui().type("text", "ODD"));
        ASSERT_TRUE(ui().tap("btn"));
        ASSERT_TRUE(waitForDialog());
        ASSERT_TRUE(ui().tap("btnOK"));
        ASSERT_EQ(device.topScreen(), form.get());
        EXPECT_EQ(form->lbCouponPrice->text(), "0") << value;
        EXPECT_EQ(form->lbTotalPrice->text(), "99.0 元") << value;
    }
    ASSERT_TRUE(ui().tap("btnPay"));
    EXPECT_EQ(awaitCommand("addAliPayOrder").field("couponCode"), "");
    ASSERT_TRUE(waitFor([] { return !kit::AlipayClient::shared().payOrders().empty(); }));
    EXPECT_NE(kit::AlipayClient::shared().payOrders()[0].orderString.find("&total_fee=\"99.00\"&"),
              std::string::npos);
}

TEST(WeChatPaySignerTest, SortsNamesWithDigitRunsByValue) {
    EXPECT_TRUE(WeChatPaySigner::numericLess("a2", "a10"));
    EXPECT_FALSE(WeChatPaySigner::numericLess("a10", "a2"));
    EXPECT_TRUE(WeChatPaySigner::numericLess("appid", "noncestr"));
    EXPECT_TRUE(WeChatPaySigner::numericLess("prepayid", "timestamp"));
    EXPECT_FALSE(WeChatPaySigner::numericLess("x1", "x1"));
    EXPECT_EQ(WeChatPaySigner::sign({{"b10", "y"}, {"b2", "x"}, {"sign", "s"}, {"key", "k"}, {"c", ""}}, "K"),
              upperHexMd5("b2=x&b10=y&key=K"));
}

}  // namespace
