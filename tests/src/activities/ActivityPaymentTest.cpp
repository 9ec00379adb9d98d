/*
 * Drives an activity's sign-up payment through Alipay and WeChat Pay from the pay tap to what the
 * user ends up seeing. A scripted server answers the order, the two payment clients keep the
 * requests handed to them, and the tests send back URLs in the place of the payment applications.
 * The shared fixture holds the page and the form in front, and its helpers agree on default
 * payment ids, so an answer sent without an id belongs to the payment made first. The order of
 * steps matters: replies and observers are set up before the tap that needs them. Later suites
 * vary what happens between order and answer: leaving the form, logging out, coming back
 * unanswered, or paying for a second activity. Two plain tests at the side check the Alipay order
 * text and the WeChat signature without a screen.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "activities/ActivityPayViewController.h"
#include "activities/AlipayOrderString.h"
#include "activities/JoinActivityViewController.h"
#include "activities/JoinedActivity.h"
#include "activities/SetSlefInfoViewController.h"
#include "activities/WeChatPaySigner.h"
#include "kit/clients/AlipayClient.h"
#include "kit/clients/WeChatClient.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/TextField.h"
#include "net/UseUrlConnect.h"
#include "tests/src/activities/ActivityFixture.h"

namespace {

// Computes the expected WeChat nonce and signature with OpenSSL directly, apart from the signer
// under test. An MD5 digest has 16 bytes, so the result has 32 characters, in upper case because
// the tests compare the text exactly.
std::string upperHexMd5(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half of the byte goes first and a leading zero is kept: the byte 0x0A becomes
        // "0A".
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 0x0F]);
    }
    return out;
}

// Undoes percent escapes so that the signature can be checked: "%2B" becomes "+". A plain "+" is
// kept and not read as a space, and a "%" with fewer than two characters after it is copied as it
// is. std::stoi throws if the two characters do not start with a hex digit, which fails the test.
std::string unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            // This lands on the second hex digit; the loop's own step then moves past it.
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
    // Leaves the form in front with the participant entered and the channel chosen, ready for a
    // tap on the pay button. A failed ASSERT in a helper like this one ends the helper and not the
    // test that called it, so further failures may follow from the first.
    void openFilledForm(int channelRow, const std::string& title = "城市夜跑",
                        const std::string& price = "79", const std::string& activityId = "A7") {
        // Set before the page is shown, so that a request for it finds an answer.
        server().page(activityPagePath, "<html></html>");
        page = show<JoinActivityViewController>("JoinActivityViewController",
                                                [&](JoinActivityViewController& shown) {
                                                    // The record has to be in place before the page is
                                                    // used, as the form opened by the join button takes
                                                    // its price, title and id from there. OfEachActivity
                                                    // passes "B9" as the id to get a second activity
                                                    // beside A7.
                                                    shown.passInfo = activity(price, title);
                                                    shown.passInfo->acitivityId = activityId;
                                                });
        ASSERT_TRUE(ui().tap("btnJoin"));
        // The cast gives null if the tap opened some other screen, which the ASSERT below turns
        // into a failure here and not a crash later.
        form = std::dynamic_pointer_cast<ActivityPayViewController>(device.topScreen()->shared_from_this());
        ASSERT_TRUE(form);
        fillParticipant();
        ASSERT_TRUE(ui().selectRow("tableView", channelRow));
    }
    // Takes the Alipay road up to the point where the order's reply has been dealt with. Whether a
    // payment was then handed over is left to the caller, because the tests with missing or
    // unreadable merchant settings come through here too.
    void payAlipay(const std::string& title = "城市夜跑") {
        // The reply says 1 was paid while the form's total is 79. The signed order is expected to
        // carry 79.00, so the amount comes from the form and not from this reply.
        server().reply("addAliPayOrder", FakeReply::xml(reply("<rt>0</rt><outTradeSn>T100</outTradeSn>"
                                                              "<actuallyPaid>1</actuallyPaid>")));
        openFilledForm(8, title);
        ASSERT_TRUE(ui().tap("btnPay"));
        awaitCommand("addAliPayOrder");
        // The loading image goes away once the reply is handled. Without this wait a test could
        // look at the payment client before the order got there.
        ASSERT_TRUE(waitFor([&] { return form->showLoad->loadImage()->hidden; }));
    }
    // The prepay element is pasted into the reply as given, so a caller can send an id, an empty
    // element or no element at all. These are three different cases with different outcomes. The
    // trade number T200 is there in each of them and does not stand in for a prepay id.
    void payWeChat(const std::string& prepayElement) {
        server().reply("addWxOrder",
                       FakeReply::xml(reply("<rt>0</rt><outTradeSn>T200</outTradeSn>" + prepayElement)));
        openFilledForm(9);
        ASSERT_TRUE(ui().tap("btnPay"));
        awaitCommand("addWxOrder");
        ASSERT_TRUE(waitFor([&] { return form->showLoad->loadImage()->hidden; }));
    }
    // Leaves a payment waiting under T100 for Alipay or wx201 for WeChat Pay, the ids
    // channelAnswers() falls back on.
    void pay(bool alipay) {
        if (alipay) {
            payAlipay();
        } else {
            payWeChat("<prepayId>wx201</prepayId>");
        }
    }
    // The server command that places an order on the channel. Replies are scripted and orders
    // counted under this name.
    static const char* opTypeOf(bool alipay) { return alipay ? "addAliPayOrder" : "addWxOrder"; }
    // The form's table row that selects the channel. openFilledForm() takes the row number, so the
    // two must agree.
    static int rowOf(bool alipay) { return alipay ? 8 : 9; }
    // The payment application hands its answer back for a payment, by default the one pay() made:
    // paid, or cancelled by the user.
    bool channelAnswers(bool alipay, bool paid, const std::string& payment = {}) {
        // The result says whether the application took the URL, not whether it found a payment for
        // it. An answer naming an unknown payment, or one already ended, still returns true, so
        // tests have to check the dialog and the button as well.
        if (alipay) {
            return device.openURL(kit::AlipayClient::makePaymentResultURL(
                "vtAlipay", paid ? "9000" : "6001", payment.empty() ? "T100" : payment));
        }
        return device.openURL(kit::WeChatClient::shared().makePayResponseURL(
            paid ? 0 : -2, payment.empty() ? "wx201" : payment));
    }
    // The next order placed is paid under that trade number (Alipay) or prepay id (WeChat Pay).
    void placesAs(bool alipay, const std::string& payment) {
        // For WeChat Pay the trade number stays T200 whatever id is asked for, so two WeChat
        // payments can be told apart by their prepay ids alone.
        server().reply(opTypeOf(alipay),
                       FakeReply::xml(reply(alipay ? "<rt>0</rt><outTradeSn>" + payment + "</outTradeSn>"
                                                   : "<rt>0</rt><outTradeSn>T200</outTradeSn><prepayId>" +
                                                         payment + "</prepayId>")));
    }
    // The payment of the order just placed went to the payment application.
    bool paymentHandedOver(std::size_t count) {
        // Adds up what both clients were handed since the test began, so a test waiting for its
        // second payment passes 2. The sum also catches a payment that went out by the wrong
        // channel.
        return waitFor([count] {
            return kit::AlipayClient::shared().payOrders().size() +
                       kit::WeChatClient::shared().payRequests().size() ==
                   count;
        });
    }
    // The sign-up form of the page in front, opened anew.
    void reopenForm() {
        // The fixture's own reference goes first; otherwise the old form would live on after it is
        // popped and the test would not see a form that is really new.
        form.reset();
        device.topScreen()->navigationController()->popViewControllerAnimated(false);
        // Taps go to the screen in front, so the join button is reached only if the pop uncovered
        // the page.
        ASSERT_EQ(device.topScreen(), page.get());
        ASSERT_TRUE(ui().tap("btnJoin"));
        form = std::dynamic_pointer_cast<ActivityPayViewController>(device.topScreen()->shared_from_this());
        ASSERT_TRUE(form);
    }
    // The server keeps the order until answerOrder(): it stays with the server.
    void stallTheOrder(bool alipay) { server().reply(opTypeOf(alipay), FakeReply::stall()); }
    void answerOrder(bool alipay, const std::string& answer = {}) {
        // Without an answer given, the order is placed under the same ids that channelAnswers()
        // uses by default, so the two can be called one after the other without naming a payment.
        const std::string placed =
            alipay ? "<rt>0</rt><outTradeSn>T100</outTradeSn>" : "<rt>0</rt><prepayId>wx201</prepayId>";
        server().answerStalled(opTypeOf(alipay), 0, FakeReply::xml(reply(answer.empty() ? placed : answer)));
    }
    // Wants both signs at once: a button that is closed but still has its old title, or has the
    // new title but still takes taps, does not count as joined.
    bool pageJoined() const {
        return !page->btnJoin->userInteractionEnabled && page->btnJoin->currentTitle() == "已经报名";
    }
    // Looks through the whole list because a WeChat success also posts a "paySucceed" that names
    // no activity. The one with the id need not be the first.
    static bool named(const std::vector<kit::Notification>& posted, const std::string& activityId) {
        return std::any_of(posted.begin(), posted.end(), [&](const kit::Notification& one) {
            return one.object == kit::Value(activityId);
        });
    }
    // Settles first, so that an order set off by a tap that should have been refused has time to
    // reach the server and be counted.
    std::size_t ordersSent(bool alipay) {
        settle();
        return server().commands(opTypeOf(alipay)).size();
    }
    // Used to show that a key is not written to the log. Callers may look for a piece of the key,
    // which also finds a log line that holds just part of it.
    bool loggedAnywhere(const std::string& part) const { return device.log().holds(part); }
    // User 12 logs out, which ends everything in flight, and user 8 logs in and opens the same
    // activity's page.
    void nextUserOnTheSamePage() {
        // The connections of user 12 end before user 8 is saved, so nothing still running can
        // finish in the name of the new user.
        UseUrlConnect::cancelAllConnects();
        UserInfo next;
        next.userId = "8";
        ZQFileCenter::sharedFileCenter().saveUserInfo(next);
        page = show<JoinActivityViewController>(
            "JoinActivityViewController",
            [&](JoinActivityViewController& shown) { shown.passInfo = activity("79"); });
        // The form belonged to user 12. An empty pointer also tells the PaymentRoads test that the
        // user is on no form.
        form.reset();
    }

    // Both pointers own their screens and keep them alive after they leave the navigation stack. A
    // test that needs a screen to be really gone has to reset its pointer first, and after a new
    // show() or pop the pointer must be set again before it is used.
    std::shared_ptr<JoinActivityViewController> page;
    std::shared_ptr<ActivityPayViewController> form;
};

// Splits the string handed to Alipay into the order text and its signature, then checks the
// signature over exactly that text. The "&" in the title is there to show that the subject goes in
// unescaped, although "&" also separates the fields.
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
    // Skips the 7 characters of &sign=" to land on the first character of the signature.
    const std::string tail = signedOrder.substr(signAt + 7);
    const std::string suffix = "\"&sign_type=\"RSA\"";
    // The sizes are unsigned, so a tail shorter than the suffix would make the subtraction below
    // wrap round. Being strictly longer also means that the signature is not empty.
    ASSERT_GT(tail.size(), suffix.size());
    ASSERT_EQ(tail.substr(tail.size() - suffix.size()), suffix);
    const std::string escapedSignature = tail.substr(0, tail.size() - suffix.size());
    // Base64 uses "+", "/" and "=", which must be percent-escaped inside this string, and a line
    // break from the encoder must not get in either.
    EXPECT_EQ(escapedSignature.find_first_of("+/=\n"), std::string::npos);
    // The signature was made over the order text before escaping, so the escapes are undone before
    // it is checked.
    EXPECT_TRUE(verifies(order, unescaped(escapedSignature)));
    // Forty characters from inside the private key are enough to find it in the log, even if just
    // part of it had been written.
    EXPECT_FALSE(loggedAnywhere(testKey().privateBase64.substr(20, 40)));
}

// One channel with one button of the success dialog, and whether that button leads back to the
// activity's page. The name becomes the last part of the test's name.
struct PaidCase {
    const char* name;
    bool alipay;
    const char* dialogButton;
    bool backToThePage;
};

class PaidAtOnce : public ActivityPayment, public ::testing::WithParamInterface<PaidCase> {};

// On either channel a payment made ends the sign-up before its dialog is answered: the join
// button closes, "paySucceed" names the activity and the pay button takes no more taps. OK goes
// back to the page; 取消 only closes the dialog.
TEST_P(PaidAtOnce, BeforeTheDialogIsAnswered) {
    const PaidCase& paid = GetParam();
    // The notification is posted while the answer is handled, so the observer has to be there
    // before the payment is answered.
    auto posted = device.observe("paySucceed");
    pay(paid.alipay);
    ASSERT_TRUE(channelAnswers(paid.alipay, true));
    // There is no wait here: the dialog must already be up when openURL returns.
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTexts(), std::make_pair(std::string("恭喜"), std::string("报名成功")));
    EXPECT_TRUE(pageJoined());
    EXPECT_TRUE(named(*posted, "A7"));
    EXPECT_FALSE(form->btnPay->userInteractionEnabled);

    ASSERT_TRUE(ui().tap(paid.dialogButton));
    EXPECT_FALSE(dialogShown());
    // Both sides are cast to the base class because the conditional operator needs one common type
    // for the page and the form.
    EXPECT_EQ(device.topScreen(), paid.backToThePage ? static_cast<kit::ViewController*>(page.get())
                                                     : static_cast<kit::ViewController*>(form.get()));
    if (!paid.backToThePage) {
        EXPECT_FALSE(ui().tap("btnPay"));
    }
    // With 取消 the pay button was tapped once more just above, so a count of 1 shows that the
    // refused tap sent no second order.
    EXPECT_EQ(ordersSent(paid.alipay), 1u);
    EXPECT_EQ(
        kit::AlipayClient::shared().payOrders().size() + kit::WeChatClient::shared().payRequests().size(),
        1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, PaidAtOnce,
                         ::testing::Values(PaidCase{"AlipayOK", true, "btnOK", true},
                                           PaidCase{"AlipayCancel", true, "cancelBtn", false},
                                           PaidCase{"WeChatOK", false, "btnOK", true},
                                           PaidCase{"WeChatCancel", false, "cancelBtn", false}),
                         [](const ::testing::TestParamInfo<PaidCase>& info) {
                             // GoogleTest wants these names unique and made of letters, digits and
                             // underscores, so a new case needs a name of that kind.
                             return std::string(info.param.name);
                         });

// An Alipay result status other than paid, with the toast it must bring.
struct UnpaidCase {
    const char* status;
    const char* toast;
};

class UnpaidAlipay : public ActivityPayment, public ::testing::WithParamInterface<UnpaidCase> {};

// A payment that ended unpaid is told by toast and not by dialog, and the form stays in front. The
// second order at the end shows that the finished payment no longer holds the button.
TEST_P(UnpaidAlipay, LeavesTheFormReadyToPayAgain) {
    payAlipay();
    // The URL is built here because channelAnswers() can send just the paid and the cancelled
    // status, and this suite also needs 4000.
    ASSERT_TRUE(
        device.openURL(kit::AlipayClient::makePaymentResultURL("vtAlipay", GetParam().status, "T100")));
    EXPECT_TRUE(toastShown(GetParam().toast));
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(device.topScreen(), form.get());
    EXPECT_TRUE(form->btnPay->userInteractionEnabled);
    ASSERT_TRUE(ui().tap("btnPay"));
    awaitCommand("addAliPayOrder", 2);
}

INSTANTIATE_TEST_SUITE_P(Results, UnpaidAlipay,
                         ::testing::Values(UnpaidCase{"6001", "取消支付"},
                                           UnpaidCase{"4000", "订单支付失败"}));

// The price is 79 and the coupon 120, which would make -41. The total stops at 0, shown as "0.0 元"
// on the form and sent as "0.00" to Alipay.
TEST_F(ActivityPayment, ACouponWorthMoreThanThePriceMakesTheTotalZero) {
    server().reply("addAliPayOrder", FakeReply::xml(reply("<rt>0</rt><outTradeSn>T100</outTradeSn>")));
    server().reply("checkCoupon", FakeReply::xml(reply("<rt>0</rt><couponValue>120</couponValue>")));
    openFilledForm(8);
    // Row 5 opens the screen for the coupon code. Its button sends the code to the server, and OK
    // on the dialog brings the form back with the coupon applied.
    ASSERT_TRUE(ui().selectRow("tableView", 5));
    ASSERT_TRUE(ui().type("text", "BIG"));
    ASSERT_TRUE(ui().tap("btn"));
    ASSERT_TRUE(waitForDialog());
    ASSERT_TRUE(ui().tap("btnOK"));
    // The coupon keeps its full value on the form; the limit at zero applies to the total alone.
    EXPECT_EQ(form->lbCouponPrice->text(), "120");
    EXPECT_EQ(form->lbTotalPrice->text(), "0.0 元");
    ASSERT_TRUE(ui().tap("btnPay"));
    ASSERT_TRUE(waitFor([] { return !kit::AlipayClient::shared().payOrders().empty(); }));
    // The quotes and the "&" on both sides make the match cover the whole value, so an amount such
    // as 10.00 could not pass for 0.00.
    EXPECT_NE(kit::AlipayClient::shared().payOrders()[0].orderString.find("&total_fee=\"0.00\"&"),
              std::string::npos);
}

// The limit at zero holds without a coupon too: a price of -5 gives the same "0.0 元" and "0.00" as
// a coupon that is worth too much.
TEST_F(ActivityPayment, APriceBelowZeroFromTheServerIsShownAndPaidAsZero) {
    server().reply("addAliPayOrder", FakeReply::xml(reply("<rt>0</rt><outTradeSn>T100</outTradeSn>")));
    openFilledForm(8, "城市夜跑", "-5");
    EXPECT_EQ(form->lbTotalPrice->text(), "0.0 元");
    ASSERT_TRUE(ui().tap("btnPay"));
    ASSERT_TRUE(waitFor([] { return !kit::AlipayClient::shared().payOrders().empty(); }));
    EXPECT_NE(kit::AlipayClient::shared().payOrders()[0].orderString.find("&total_fee=\"0.00\"&"),
              std::string::npos);
}

// A channel's order command, the elements inside its reply and the toast expected for them.
struct UnpayableOrder {
    const char* opType;
    const char* answer;
    const char* toast;  // nullptr: none
};

class UnpayableOrders : public ActivityPayment, public ::testing::WithParamInterface<UnpayableOrder> {};

// An order reply that does not say it was placed, or names no trade, reaches no payment service.
TEST_P(UnpayableOrders, AreNeverPaid) {
    const UnpayableOrder& order = GetParam();
    // The command name decides the channel, so a case cannot pair a reply with the wrong row.
    const bool alipay = std::string(order.opType) == "addAliPayOrder";
    server().reply(order.opType, FakeReply::xml(reply(order.answer)));
    openFilledForm(alipay ? 8 : 9);
    ASSERT_TRUE(ui().tap("btnPay"));
    awaitCommand(order.opType);
    ASSERT_TRUE(waitFor([&] { return form->showLoad->loadImage()->hidden; }));
    // The reply is handled by now, but a payment could still be on its way. Settling gives it time
    // to show up before the lists are checked for being empty.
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

// A result that is missing, empty or not a number gives 系统忙. Result 0 without a trade number, or
// with an empty one, gives 订单支付失败. Result 1 ends without a toast. WeChat replies that say 0 but
// lack a usable prepay id behave differently and have their own tests below.
INSTANTIATE_TEST_SUITE_P(
    Replies, UnpayableOrders,
    ::testing::Values(UnpayableOrder{"addAliPayOrder", "<outTradeSn>T100</outTradeSn>", "系统忙"},
                      UnpayableOrder{"addAliPayOrder", "<rt>ok</rt><outTradeSn>T100</outTradeSn>", "系统忙"},
                      UnpayableOrder{"addWxOrder", "<rt></rt><prepayId>wx201</prepayId>", "系统忙"},
                      UnpayableOrder{"addAliPayOrder", "<rt>1</rt><outTradeSn>T100</outTradeSn>", nullptr},
                      UnpayableOrder{"addAliPayOrder", "<rt>0</rt>", "订单支付失败"},
                      UnpayableOrder{"addAliPayOrder", "<rt>0</rt><outTradeSn></outTradeSn>", "订单支付失败"},
                      UnpayableOrder{"addWxOrder", "<prepayId>wx201</prepayId>", "系统忙"}));

// The order still goes to the server and is answered, as payAlipay() waits for both. The missing
// setting stops the step after that, where the payment would go to Alipay.
TEST_F(ActivityPayment, MissingMerchantSettingsAreToldAndNothingIsPaid) {
    kit::Settings::shared().set("alipay.sellerId", "");
    payAlipay();
    EXPECT_EQ(device.frontAlertTitle(), "提示缺少partner或者seller或者私钥。");
    EXPECT_TRUE(kit::AlipayClient::shared().payOrders().empty());
}

// Here the settings are present but the key cannot be used for signing. Unlike the missing setting
// above, this brings no alert, and the start of the key must not turn up in the log.
TEST_F(ActivityPayment, AnUnreadableKeyPaysNothingAndShowsNothing) {
    kit::Settings::shared().set("alipay.privateKey", "bm73KICiv1K1UJA9ENXtvU==");
    payAlipay();
    EXPECT_TRUE(kit::AlipayClient::shared().payOrders().empty());
    EXPECT_EQ(device.frontAlertTitle(), "");
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(loggedAnywhere("bm90IGEga2V5"));
}

// The order text is built from plain values, so no fixture is needed. The missing trade number and
// the two empty merchant values must take their field names with them and not leave empty fields
// behind.
TEST(AlipayOrderStringTest, FormatsTheTotalWithTwoDecimalsAndLeavesOutMissingValues) {
    AlipayOrderString::Merchant merchant{"P", "S", "K", "", ""};
    // 78.996 has to become 79.00: the amount is rounded to two decimals, where cutting it off
    // would give 78.99.
    const std::pair<double, const char*> totals[] = {{79, "79.00"}, {0, "0.00"}, {78.996, "79.00"}};
    for (const auto& [total, shown] : totals) {
        const std::string order = AlipayOrderString::orderString(merchant, std::nullopt, "跑", total);
        EXPECT_NE(order.find(std::string("&total_fee=\"") + shown + "\"&"), std::string::npos) << order;
        EXPECT_EQ(order.find("out_trade_no"), std::string::npos);
        EXPECT_EQ(order.find("notify_url"), std::string::npos);
        EXPECT_EQ(order.find("show_url"), std::string::npos);
    }
}

// Rebuilds the whole signature from the request's parts. The fields are joined in order of their
// names with the API key at the end, and the MD5 of that text in upper case must match.
TEST_F(ActivityPayment, WeChatPayGetsARequestSignedWithTheApiKey) {
    // Moves the clock by a part of a second, so that cutting the time to whole seconds is put to
    // the test.
    device.advance(1234.7);
    // Read before paying, so the comparison holds as long as the payment itself does not carry the
    // clock into the next second.
    const auto seconds = static_cast<std::uint32_t>(std::floor(kit::RunLoop::main().now()));
    payWeChat("<prepayId>wx201</prepayId>");
    const auto& requests = kit::WeChatClient::shared().payRequests();
    ASSERT_EQ(requests.size(), 1u);
    const kit::WeChatPayRequest& request = requests[0];
    const std::string timestamp = std::to_string(seconds);
    // The nonce depends on the timestamp alone, which is why the test can work it out in advance.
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

// The element is there but empty. The request goes out with an empty prepay id, and the signed
// text leaves the pair out altogether instead of holding "prepayid=" with nothing after it.
TEST_F(ActivityPayment, AnEmptyPrepayIdIsSentButNotSigned) {
    payWeChat("<prepayId></prepayId>");
    const auto& requests = kit::WeChatClient::shared().payRequests();
    ASSERT_EQ(requests.size(), 1u);
    // The timestamp and nonce are taken from the request because this test checks which fields are
    // signed, not how those two come about.
    const std::string timestamp = std::to_string(requests[0].timeStamp);
    EXPECT_EQ(requests[0].prepayId, "");
    EXPECT_EQ(requests[0].sign,
              upperHexMd5("appid=wx0a1b2c3d&noncestr=" + requests[0].nonceStr +
                          "&package=Sign=WXPay&partnerid=1230001&timestamp=" + timestamp + "&key=" + apiKey));
}

// With no prepay element at all nothing is sent, in contrast to the empty element above. The trade
// number in the reply does not help.
TEST_F(ActivityPayment, AnOrderWithoutPrepayIdSendsNothing) {
    payWeChat("");
    EXPECT_TRUE(kit::WeChatClient::shared().payRequests().empty());
    EXPECT_FALSE(dialogShown());
}

// The cancel ends the payment. The success that follows names the same wx201, but no payment waits
// under it any more, so it must not sign the user up.
TEST_F(ActivityPayment, ACancelledWeChatPayIsAnsweredAndALaterSuccessIsNotOurs) {
    payWeChat("<prepayId>wx201</prepayId>");
    ASSERT_TRUE(channelAnswers(false, false));
    ASSERT_TRUE(channelAnswers(false, true));
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(pageJoined());
    ASSERT_TRUE(ui().tap("btnPay"));
    awaitCommand("addWxOrder", 2);
}

// After a relaunch an Alipay payment may wait: a WeChat success hand-back is not its answer.
TEST_F(ActivityPayment, AWeChatSuccessWithOnlyAnAlipayPaymentWaitingChangesNothing) {
    auto paid = device.observe("paySucceed");
    payAlipay();
    // The WeChat answer carries T100 on purpose, the very number the Alipay payment waits under.
    // The channel alone tells them apart, so matching by id without looking at the channel would
    // fail here.
    ASSERT_TRUE(channelAnswers(false, true, "T100"));
    EXPECT_FALSE(dialogShown());
    EXPECT_TRUE(paid->empty());
    EXPECT_FALSE(pageJoined());
    EXPECT_TRUE(form->btnPay->userInteractionEnabled);

    // The Alipay payment was not used up by the foreign answer and still finds its order.
    ASSERT_TRUE(channelAnswers(true, true));
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTexts(), std::make_pair(std::string("恭喜"), std::string("报名成功")));
}

// The parameter is the channel: true for Alipay, false for WeChat Pay.
class OneOrderAtATime : public ActivityPayment, public ::testing::WithParamInterface<bool> {};

// While the order is with the server the pay button takes no taps, by either channel; the order
// then answered is the one paid.
TEST_P(OneOrderAtATime, WhileTheOrderIsWithTheServer) {
    const bool alipay = GetParam();
    stallTheOrder(alipay);
    openFilledForm(rowOf(alipay));
    ASSERT_TRUE(ui().tap("btnPay"));
    awaitCommand(opTypeOf(alipay));
    EXPECT_FALSE(ui().tap("btnPay"));
    // The other channel is chosen while the order is still out, to show that the lock belongs to
    // the form's order and not to one channel.
    ASSERT_TRUE(ui().selectRow("tableView", rowOf(!alipay)));
    EXPECT_FALSE(ui().tap("btnPay"));
    // Both counts are needed: one order on the first channel, and none let through by the switch
    // to the other.
    EXPECT_EQ(ordersSent(alipay), 1u);
    EXPECT_EQ(ordersSent(!alipay), 0u);

    answerOrder(alipay);
    ASSERT_TRUE(paymentHandedOver(1));
    EXPECT_TRUE(form->showLoad->loadImage()->hidden);
    ASSERT_TRUE(channelAnswers(alipay, true));
    EXPECT_TRUE(pageJoined());
}

// While the payment waits in the payment application the pay button takes no taps; once it is
// answered unpaid the form pays again.
TEST_P(OneOrderAtATime, WhileThePaymentWaits) {
    const bool alipay = GetParam();
    pay(alipay);
    // Here the button is closed through "enabled", which opens again when the payment ends unpaid.
    // Once a payment is made the tests look at "userInteractionEnabled" instead, so the two flags
    // cannot stand in for each other.
    EXPECT_FALSE(form->btnPay->enabled);
    EXPECT_FALSE(ui().tap("btnPay"));
    EXPECT_EQ(ordersSent(alipay), 1u);
    ASSERT_TRUE(channelAnswers(alipay, false));
    EXPECT_TRUE(form->btnPay->enabled);
    ASSERT_TRUE(ui().tap("btnPay"));
    awaitCommand(opTypeOf(alipay), 2);
}

// A1's payment waits when the user opens A2's form: A2's order goes at once. A1's success, told
// over A2's form, acts on A1 alone: its OK only closes the dialog, and A2's own payment still
// finds its order.
TEST_P(OneOrderAtATime, OfEachActivity) {
    // In this test A1 is the activity A7 and A2 is B9.
    const bool alipay = GetParam();
    auto posted = device.observe("paySucceed");
    pay(alipay);
    // Kept because openFilledForm() replaces the page below, and A7's record is needed later to
    // ask whether it is joined.
    const auto first = page->passInfo;
    // The second payment needs an id of its own; with the default one the answers for A7 and B9
    // could not be told apart.
    placesAs(alipay, alipay ? "T101" : "wx202");
    openFilledForm(rowOf(alipay), "湖边慢跑", "79", "B9");
    EXPECT_TRUE(form->btnPay->enabled);
    ASSERT_TRUE(ui().tap("btnPay"));
    EXPECT_EQ(awaitCommand(opTypeOf(alipay), 2).field("activityId"), "B9");
    ASSERT_TRUE(paymentHandedOver(2));

    // No payment is named, so this is the answer for T100 or wx201, A7's payment, while B9's form
    // is in front.
    ASSERT_TRUE(channelAnswers(alipay, true));
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTexts(), std::make_pair(std::string("恭喜"), std::string("报名成功")));
    EXPECT_TRUE(JoinedActivity::isJoined(*first));
    EXPECT_FALSE(JoinedActivity::isJoined(*page->passInfo));
    EXPECT_TRUE(named(*posted, "A7"));
    EXPECT_FALSE(pageJoined());
    ASSERT_TRUE(ui().tap("btnOK"));
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(device.topScreen(), form.get());
    // A7's success must not use up B9's form: the flag that closes after a payment is still open
    // here.
    EXPECT_TRUE(form->btnPay->userInteractionEnabled);

    // B9's payment is answered last, which shows that A7's earlier answer neither took its place
    // nor ended it.
    ASSERT_TRUE(channelAnswers(alipay, true, alipay ? "T101" : "wx202"));
    EXPECT_TRUE(pageJoined());
    EXPECT_TRUE(named(*posted, "B9"));
}

// A channel and a way of returning without an answer. The two ways run through different code: one
// is a call to the application delegate, the other builds a new form.
struct CameBackCase {
    const char* name;
    bool alipay;
    // How the user is back: the application came to the front, or the form was opened again.
    bool reopened;
};

// GoogleTest finds this by argument lookup when it prints the parameter. Without it the raw bytes
// would be printed, and with a pointer among them these can change from run to run.
void PrintTo(const CameBackCase& way, std::ostream* out) {
    *out << way.name;
}

class CameBackUnanswered : public ActivityPayment, public ::testing::WithParamInterface<CameBackCase> {
  protected:
    // A new form starts without the participant or the channel, so both are entered again. Coming
    // to the front keeps the old form with what was typed in it.
    void comeBack() {
        if (GetParam().reopened) {
            reopenForm();
            fillParticipant();
            ASSERT_TRUE(ui().selectRow("tableView", rowOf(GetParam().alipay)));
        } else {
            device.delegate().applicationWillEnterForeground();
        }
    }
};

// The user came back from the payment application by hand, without an answer: the form may pay
// the activity again.
TEST_P(CameBackUnanswered, PaysAgain) {
    const bool alipay = GetParam().alipay;
    pay(alipay);
    EXPECT_FALSE(form->btnPay->enabled);
    comeBack();
    EXPECT_TRUE(form->btnPay->enabled);
    // The repeated payment gets a new id, as the first one still waits under T100 or wx201.
    placesAs(alipay, alipay ? "T101" : "wx202");
    ASSERT_TRUE(ui().tap("btnPay"));
    awaitCommand(opTypeOf(alipay), 2);
    ASSERT_TRUE(paymentHandedOver(2));
    // The lock returns with the second payment, so coming back once does not leave the button open
    // for good.
    EXPECT_FALSE(form->btnPay->enabled);
}

// The payment left behind is still the user's: answered paid later, it counts.
TEST_P(CameBackUnanswered, ALateAnswerStillCounts) {
    const bool alipay = GetParam().alipay;
    pay(alipay);
    comeBack();
    // This answers the first payment under its default id. Coming back opened the button but must
    // not have dropped that payment, and with the form reopened the answer reaches a form that did
    // not start it.
    ASSERT_TRUE(channelAnswers(alipay, true));
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTexts(), std::make_pair(std::string("恭喜"), std::string("报名成功")));
    EXPECT_TRUE(pageJoined());
    EXPECT_FALSE(form->btnPay->userInteractionEnabled);
}

INSTANTIATE_TEST_SUITE_P(Ways, CameBackUnanswered,
                         ::testing::Values(CameBackCase{"AlipayToTheFront", true, false},
                                           CameBackCase{"AlipayFormReopened", true, true},
                                           CameBackCase{"WeChatToTheFront", false, false},
                                           CameBackCase{"WeChatFormReopened", false, true}),
                         [](const ::testing::TestParamInfo<CameBackCase>& info) {
                             return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Channels, OneOrderAtATime, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Alipay" : "WeChat");
                         });

// What the server says of the order, whether it is then paid, and the title and text of the dialog
// that must appear.
struct CoveredCase {
    const char* name;
    const char* orderAnswer;
    bool paid;
    const char* title;
    const char* text;
};

class AnsweredUnderAFieldScreen : public ActivityPayment,
                                  public ::testing::WithParamInterface<CoveredCase> {};

// The user opens a field screen over the form while the order is with the server: what the
// order's answer tells shows over that screen at once.
TEST_P(AnsweredUnderAFieldScreen, IsToldInFront) {
    const CoveredCase& covered = GetParam();
    // The order has to stay open until the field screen is up, or its outcome would be told over
    // the form itself.
    stallTheOrder(true);
    openFilledForm(8);
    ASSERT_TRUE(ui().tap("btnPay"));
    awaitCommand("addAliPayOrder");
    ASSERT_TRUE(ui().selectRow("tableView", 3));
    // This pointer does not own the screen. It is used for comparing addresses and nothing else,
    // so it does no harm when OK has taken the screen away.
    auto* field = device.topScreen();
    ASSERT_NE(field, form.get());
    answerOrder(true, covered.orderAnswer);
    settle();
    // A refused order is told by the reply itself. A placed one brings no dialog until the payment
    // application answers.
    if (covered.paid) {
        ASSERT_TRUE(channelAnswers(true, true));
    }
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTexts(), std::make_pair(std::string(covered.title), std::string(covered.text)));
    EXPECT_EQ(device.topScreen(), field);
    EXPECT_EQ(pageJoined(), covered.paid);
    ASSERT_TRUE(ui().tap("btnOK"));
    // Paid, OK goes back past the field screen to the page.
    EXPECT_EQ(device.topScreen(), covered.paid ? static_cast<kit::ViewController*>(page.get()) : field);
}

// Result 5 is the server's refusal for a user who is already signed up. With the form still there
// it comes as a dialog; PaidAfterLeaving expects the same words as a toast once the form is gone.
INSTANTIATE_TEST_SUITE_P(Answers, AnsweredUnderAFieldScreen,
                         ::testing::Values(CoveredCase{"Paid", "<rt>0</rt><outTradeSn>T100</outTradeSn>",
                                                       true, "恭喜", "报名成功"},
                                           CoveredCase{"Refused", "<rt>5</rt>", false, "提示",
                                                       "您已经报名参加了该活动,请不要重复报名。"}),
                         [](const ::testing::TestParamInfo<CoveredCase>& info) {
                             return std::string(info.param.name);
                         });

class PaymentAtLogout : public ActivityPayment, public ::testing::WithParamInterface<bool> {
  protected:
    // User 8 pays by the same channel: an order goes out at once, for user 8.
    void nextUserPays(bool alipay) {
        // Starts from the join button on user 8's page and leaves the fixture's form pointer as it
        // is. The command awaited is the second, since user 12 sent the first, and its user id
        // shows whose order it is.
        ASSERT_TRUE(ui().tap("btnJoin"));
        fillParticipant();
        ASSERT_TRUE(ui().selectRow("tableView", rowOf(alipay)));
        ASSERT_TRUE(ui().tap("btnPay"));
        EXPECT_EQ(awaitCommand(opTypeOf(alipay), 2).field("userId"), "8");
    }
};

// The payment waited in the payment application when user 12 logged out: its answer shows user 8
// nothing, and user 8 pays without waiting for it.
TEST_P(PaymentAtLogout, AnswersNobody) {
    const bool alipay = GetParam();
    auto posted = device.observe("paySucceed");
    pay(alipay);
    nextUserOnTheSamePage();
    // The application takes the URL but must find no payment of the current user behind it.
    ASSERT_TRUE(channelAnswers(alipay, true));
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(named(*posted, "A7"));
    EXPECT_TRUE(page->btnJoin->userInteractionEnabled);
    // The title is checked with the button's state: user 8 has to see an activity still open for
    // sign-up.
    EXPECT_EQ(page->btnJoin->currentTitle(), "我要报名");
    nextUserPays(alipay);
}

// User 12's answer comes while user 8's own payment waits: it tells user 8 nothing, and user 8's
// answer then finds user 8's order.
TEST_P(PaymentAtLogout, ALateAnswerDuringTheNextUsersPaymentIsNotTheirs) {
    const bool alipay = GetParam();
    auto posted = device.observe("paySucceed");
    pay(alipay);
    nextUserOnTheSamePage();
    // User 8's payment gets its own id, so each of the two answers below names exactly one of the
    // payments.
    placesAs(alipay, alipay ? "T108" : "wx208");
    nextUserPays(alipay);
    ASSERT_TRUE(paymentHandedOver(2));

    // The default id is user 12's payment. It must not be taken for the one that waits now,
    // although both are for the same activity on the same channel.
    ASSERT_TRUE(channelAnswers(alipay, true));
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(named(*posted, "A7"));
    EXPECT_FALSE(pageJoined());
    ASSERT_TRUE(channelAnswers(alipay, true, alipay ? "T108" : "wx208"));
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTexts(), std::make_pair(std::string("恭喜"), std::string("报名成功")));
    EXPECT_TRUE(pageJoined());
}

// The order was still with the server at the logout: its answer pays nothing.
TEST_P(PaymentAtLogout, AnOrderInFlightIsNeverPaid) {
    const bool alipay = GetParam();
    stallTheOrder(alipay);
    openFilledForm(rowOf(alipay));
    ASSERT_TRUE(ui().tap("btnPay"));
    awaitCommand(opTypeOf(alipay));
    nextUserOnTheSamePage();
    // The server answers order 0 after its connection was cancelled at the logout, so the reply
    // must lead to no payment.
    answerOrder(alipay);
    settle();
    EXPECT_TRUE(kit::AlipayClient::shared().payOrders().empty());
    EXPECT_TRUE(kit::WeChatClient::shared().payRequests().empty());
    EXPECT_FALSE(dialogShown());
    // The script still stalls orders here. That is enough, because the helper waits for the order
    // to be sent and not for its reply.
    nextUserPays(alipay);
}

INSTANTIATE_TEST_SUITE_P(Channels, PaymentAtLogout, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Alipay" : "WeChat");
                         });

// The user taps pay, then leaves the form before the server places the order.
class PaidAfterLeaving : public ActivityPayment, public ::testing::WithParamInterface<bool> {
  protected:
    bool alipay() const { return GetParam(); }
    // Ends with the page in front and an order open on the server that has no form any more. Tests
    // continue with placedAndPaid(), or with an answer or a timeout of their own.
    void payThenLeave() {
        stallTheOrder(alipay());
        openFilledForm(rowOf(alipay()));
        ASSERT_TRUE(ui().tap("btnPay"));
        awaitCommand(opTypeOf(alipay()));
        // A weak reference shows whether the form is gone without keeping it alive. The fixture's
        // own reference has to be dropped before the pop for the same reason.
        std::weak_ptr<ActivityPayViewController> left = form;
        form.reset();
        device.topScreen()->navigationController()->popViewControllerAnimated(false);
        ASSERT_EQ(device.topScreen(), page.get());
        // The open order must not hold on to the form. What the tests see after this point
        // therefore comes about without it.
        ASSERT_TRUE(left.expired());
    }
    // The order placed, and the payment application says paid once it was asked to pay.
    bool placedAndPaid() {
        // The order is answered first, and the payment answer goes out only after a request
        // reached one of the clients. If none does, the wait fails and the "&&" skips the answer,
        // so the caller gets false.
        answerOrder(alipay());
        return waitFor([] {
                   return !kit::AlipayClient::shared().payOrders().empty() ||
                          !kit::WeChatClient::shared().payRequests().empty();
               }) &&
               channelAnswers(alipay(), true);
    }
};

TEST_P(PaidAfterLeaving, IsReportedOnTheActivityPageItWasFor) {
    payThenLeave();
    ASSERT_TRUE(placedAndPaid());
    EXPECT_TRUE(pageJoined());
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTexts(), std::make_pair(std::string("恭喜"), std::string("报名成功")));
    ASSERT_TRUE(ui().tap("btnOK"));
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(device.topScreen(), page.get());
}

// The form opened again while the order is with the server takes no second order, and hears
// how the first one ends.
TEST_P(PaidAfterLeaving, AFormOpenedAgainHearsOfTheOrder) {
    // The new form did not send the order, yet it has to start locked and take the success as its
    // own.
    payThenLeave();
    ASSERT_TRUE(ui().tap("btnJoin"));
    form = std::dynamic_pointer_cast<ActivityPayViewController>(device.topScreen()->shared_from_this());
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->btnPay->enabled);
    EXPECT_FALSE(ui().tap("btnPay"));
    ASSERT_TRUE(placedAndPaid());
    EXPECT_FALSE(form->btnPay->userInteractionEnabled);
    ASSERT_TRUE(ui().tap("btnOK"));
    EXPECT_EQ(device.topScreen(), page.get());
    // The first order is the single one: neither the refused tap nor the reopened form sent
    // another.
    EXPECT_EQ(ordersSent(alipay()), 1u);
}

// Gone from the page too, the payment is told over the screen in front, and the activity shows
// signed up when it is opened again.
TEST_P(PaidAfterLeaving, MarksTheActivityJoined) {
    payThenLeave();
    // Saved before the page is released, so that the activity can be opened again from the same
    // record at the end.
    const auto paidFor = page->passInfo;
    page.reset();
    // The page has two owners, the fixture and the navigation stack. Resetting the pointer and
    // replacing the root controller are both needed to get rid of it.
    window().setRootViewController(kit::NavigationController::make(std::make_shared<kit::ViewController>()));
    ASSERT_TRUE(placedAndPaid());
    ASSERT_TRUE(dialogShown());
    page = show<JoinActivityViewController>(
        "JoinActivityViewController", [&](JoinActivityViewController& shown) { shown.passInfo = paidFor; });
    EXPECT_TRUE(pageJoined());
}

// Refused or timed out after the user left, the order is told over the screen in front.
TEST_P(PaidAfterLeaving, ARefusedOrderIsToldInFront) {
    payThenLeave();
    // With the form gone the refusal comes as a toast, so nothing waits for a tap on whatever
    // screen is in front.
    answerOrder(alipay(), "<rt>5</rt>");
    ASSERT_TRUE(waitForToast("您已经报名参加了该活动,请不要重复报名。"));
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(pageJoined());
    EXPECT_TRUE(kit::AlipayClient::shared().payOrders().empty());
    EXPECT_TRUE(kit::WeChatClient::shared().payRequests().empty());
}

TEST_P(PaidAfterLeaving, AnOrderTimingOutIsToldInFront) {
    payThenLeave();
    // The activity's page has come by then; only the order is left to time out.
    device.settle();
    // One second past the request limit, so that the order is certain to have run out of time.
    device.advance(UseUrlConnect::defaultRequestTime + 1);
    // Compares the whole list, so a second toast from another request timing out would fail the
    // test as well.
    EXPECT_EQ(ZQShowMessage::toastTexts(), std::vector<std::string>{"网络不给力"});
    EXPECT_FALSE(dialogShown());
}

TEST_P(PaidAfterLeaving, LeavesThePageOfAnotherActivityAsItWas) {
    payThenLeave();
    // A different activity is in front when A7's payment is answered. The success is still told,
    // but it must be matched by activity and leave this page's join button alone.
    auto other = activity("79", "湖边慢跑");
    other->acitivityId = "B9";
    page = show<JoinActivityViewController>(
        "JoinActivityViewController", [&](JoinActivityViewController& shown) { shown.passInfo = other; });
    ASSERT_TRUE(placedAndPaid());
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTexts(), std::make_pair(std::string("恭喜"), std::string("报名成功")));
    EXPECT_TRUE(page->btnJoin->userInteractionEnabled);
    EXPECT_EQ(page->btnJoin->currentTitle(), "我要报名");
}

INSTANTIATE_TEST_SUITE_P(Channels, PaidAfterLeaving, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "alipay" : "wechat");
                         });

struct JoinedForm {
    const char* name;
    // Paid since the login, or joined by the list.
    bool paidThisLogin;
};

void PrintTo(const JoinedForm& joined, std::ostream* out) {
    *out << joined.name;
}

class JoinedFormOpened : public ActivityPayment, public ::testing::WithParamInterface<JoinedForm> {};

// The sign-up form opened for an activity the user joined says so, and its pay button stays
// closed, whatever the activity's record says.
TEST_P(JoinedFormOpened, SaysWhyItTakesNoOrder) {
    // A fresh record that the payment below does not touch. In the first case just the
    // application's memory of the payment can know that the activity is joined; in the second the
    // record says so itself with state "1".
    auto joined = activity("79");
    if (GetParam().paidThisLogin) {
        pay(true);
        ASSERT_TRUE(channelAnswers(true, true));
        ASSERT_TRUE(ui().tap("btnOK"));
    } else {
        joined->state = "1";
    }
    // The form is shown directly, because a joined activity's page has its join button closed and
    // could not lead here.
    form = show<ActivityPayViewController>(
        "ActivityPayViewController", [&](ActivityPayViewController& shown) { shown.activityInfo = joined; });
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTexts(),
              std::make_pair(std::string("提示"), std::string("您已经报名参加了该活动,请不要重复报名。")));
    ASSERT_TRUE(ui().tap("btnOK"));
    EXPECT_FALSE(form->btnPay->enabled);
    // Everything else the form asks for is filled in, so the refused tap can be put down to the
    // activity being joined.
    fillParticipant();
    ASSERT_TRUE(ui().selectRow("tableView", 8));
    EXPECT_FALSE(ui().tap("btnPay"));
    // In the paid case the one order is the one pay() sent at the start; the form opened
    // afterwards adds none.
    EXPECT_EQ(ordersSent(true), GetParam().paidThisLogin ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Joined, JoinedFormOpened,
                         ::testing::Values(JoinedForm{"PaidThisLogin", true}, JoinedForm{"ByTheList", false}),
                         [](const ::testing::TestParamInfo<JoinedForm>& info) {
                             return std::string(info.param.name);
                         });

// A coupon whose value is no amount of money, or below 0, is no coupon: the total stays the price.
TEST_F(ActivityPayment, ACouponOfNoUsableValueLeavesThePrice) {
    server().reply("addAliPayOrder", FakeReply::xml(reply("<rt>0</rt><outTradeSn>T100</outTradeSn>")));
    openFilledForm(8, "城市夜跑", "99");
    // A negative amount, a word and an empty value take the same road. They run one after another
    // on a single form, so a leftover from one refused code would show in the next round.
    for (const char* value : {"-10", "ten", ""}) {
        // The reply says 0 and carries a description, so the value alone is the reason for the
        // refusal.
        server().reply("checkCoupon", FakeReply::xml(reply(std::string("<rt>0</rt><couponValue>") + value +
                                                           "</couponValue><couponDesc>券</couponDesc>")));
        ASSERT_TRUE(ui().selectRow("tableView", 5));
        ASSERT_TRUE(ui().type("text", "ODD"));
        ASSERT_TRUE(ui().tap("btn"));
        ASSERT_TRUE(waitForDialog());
        // A refusal: the code can be corrected and saved again, or left with the back button.
        EXPECT_EQ(dialogTexts(), std::make_pair(std::string("失败"), std::string("验证失败"))) << value;
        ASSERT_TRUE(ui().tap("btnOK"));
        // After OK the user must still be on the code's screen. If the form had come back instead,
        // the cast would give null.
        auto* field = dynamic_cast<SetSlefInfoViewController*>(device.topScreen());
        ASSERT_NE(field, nullptr) << value;
        EXPECT_EQ(field->btn->title(kit::Button::State::Normal), "保存") << value;
        EXPECT_TRUE(field->btn->userInteractionEnabled) << value;
        ASSERT_TRUE(ui().tap("backBtn"));
        ASSERT_EQ(device.topScreen(), form.get());
        EXPECT_EQ(form->lbCouponPrice->text(), "0") << value;
        EXPECT_EQ(form->lbTotalPrice->text(), "99.0 元") << value;
    }
    ASSERT_TRUE(ui().tap("btnPay"));
    // A refused code is not sent along with the order, so the server and the payment both work
    // with the full price of 99.
    EXPECT_EQ(awaitCommand("addAliPayOrder").field("couponCode"), "");
    ASSERT_TRUE(waitFor([] { return !kit::AlipayClient::shared().payOrders().empty(); }));
    EXPECT_NE(kit::AlipayClient::shared().payOrders()[0].orderString.find("&total_fee=\"99.00\"&"),
              std::string::npos);
}

// Runs of digits compare as numbers, so "a2" comes before "a10"; plain character order would put
// "a10" first because "1" is less than "2".
TEST(WeChatPaySignerTest, SortsNamesWithDigitRunsByValue) {
    EXPECT_TRUE(WeChatPaySigner::numericLess("a2", "a10"));
    EXPECT_FALSE(WeChatPaySigner::numericLess("a10", "a2"));
    EXPECT_TRUE(WeChatPaySigner::numericLess("appid", "noncestr"));
    EXPECT_TRUE(WeChatPaySigner::numericLess("prepayid", "timestamp"));
    // Equal names must give false, as sorting needs a strict order.
    EXPECT_FALSE(WeChatPaySigner::numericLess("x1", "x1"));
    // The fields "sign" and "key" and the one with an empty value drop out. What remains is sorted
    // as b2, b10, and the key given to the call goes last.
    EXPECT_EQ(WeChatPaySigner::sign({{"b10", "y"}, {"b2", "x"}, {"sign", "s"}, {"key", "k"}, {"c", ""}}, "K"),
              upperHexMd5("b2=x&b10=y&key=K"));
}

// Each road an answer of the payment applications can take once the form paid A7 by one channel:
// as the platform hands it back, naming no payment (the nameless URLs below) or naming one, with
// the user's own steps around it. Every road ends in what the user sees: the dialog or the toast,
// the notifications (named by the activity a payment made names), the payments handed to the
// payment applications in all and whether the form in front pays again.
class PaymentRoads;

// One row of the table at the end: pay() runs first, then drive, then the common checks, then the
// optional last step. The count of payments handed over includes the one from pay(), so it starts
// at 1. The steps take the fixture by reference, which is why declaring its class above is enough
// here.
struct PaymentRoad {
    const char* name;
    bool alipay;
    std::function<void(PaymentRoads&)> drive;
    bool paid;
    const char* toast;  // nullptr: none
    std::vector<std::string> posted;
    std::size_t handedOver;
    // Nothing when the user is on no form.
    std::optional<bool> formPays;
    // What the road goes on to check, after the above.
    std::function<void(PaymentRoads&)> then = nullptr;
};

void PrintTo(const PaymentRoad& road, std::ostream* out) {
    *out << road.name;
}

// The roads' steps are free functions outside the class, so the protected helpers they need are
// made public by the using lines.
class PaymentRoads : public ActivityPayment, public ::testing::WithParamInterface<PaymentRoad> {
  public:
    // What the roads use of the fixture.
    using ActivityPayment::channelAnswers;
    using ActivityPayment::device;
    using ActivityPayment::form;
    using ActivityPayment::nextUserOnTheSamePage;
    using ActivityPayment::page;
    using ActivityPayment::pageJoined;
    using ActivityPayment::ui;

    bool alipay() const { return GetParam().alipay; }
    // The hand-backs as the platform gives them: a status alone.
    void answerNamingNothing(bool paid) {
        const std::string url =
            alipay()
                ? std::string("vtAlipay://safepay/?resultStatus=") + (paid ? "9000" : "6001")
                : kit::WeChatClient::shared().registeredAppId() + "://pay/?errCode=" + (paid ? "0" : "-2");
        ASSERT_TRUE(device.openURL(url));
    }
    void openURL(const std::string& url) { ASSERT_TRUE(device.openURL(url)); }
    // Back from the payment application without its answer.
    void comeBack() { device.delegate().applicationWillEnterForeground(); }
    // B9's form, its order placed and its payment handed over while A7's waits.
    void payB9Too() {
        // Afterwards the page and form pointers stand for B9, and two payments wait: A7's under
        // the default id and B9's under T101 or wx202.
        comeBack();
        placesAs(alipay(), alipay() ? "T101" : "wx202");
        openFilledForm(rowOf(alipay()), "湖边慢跑", "79", "B9");
        ASSERT_TRUE(ui().tap("btnPay"));
        ASSERT_TRUE(paymentHandedOver(2));
    }
    // A7 paid again after the user came back, the order with the server.
    void payA7Again() {
        // Coming back first is what opens the pay button again; while A7's payment is waiting the
        // tap would be refused.
        comeBack();
        stallTheOrder(alipay());
        ASSERT_TRUE(ui().tap("btnPay"));
        awaitCommand(opTypeOf(alipay()), 2);
    }
    void answerTheSecondOrder() {
        // Index 1 is the second order of this channel: pay() sent the first, and its reply came at
        // once.
        server().answerStalled(opTypeOf(alipay()), 1,
                               FakeReply::xml(reply(alipay() ? "<rt>0</rt><outTradeSn>T101</outTradeSn>"
                                                             : "<rt>0</rt><prepayId>wx202</prepayId>")));
        // Waits until the application has dealt with the reply. Checking earlier would miss a
        // payment wrongly handed over because of it.
        ASSERT_TRUE(waitFor([&] { return !ActivityOrder::isWithServer("A7"); }));
    }
    // A chat opened from a notification stands over the form, a text typed in it.
    void chatOverTheForm() {
        // The chat is a plain screen pushed on the form's own navigation stack, which puts the
        // form in the middle of the stack and not on top.
        chat = std::make_shared<kit::ViewController>();
        typed = std::make_shared<kit::TextField>(kit::Rect::make(0, 600, 375, 40));
        chat->view()->addSubview(typed);
        typed->setText("晚上一起跑");
        form->navigationController()->pushViewController(chat, false);
    }

    // Both stay empty unless chatOverTheForm() has run, so chatStaysInFront() fits just the roads
    // that call it.
    std::shared_ptr<kit::ViewController> chat;
    std::shared_ptr<kit::TextField> typed;
};

TEST_P(PaymentRoads, EndAsTheUserMustSeeThem) {
    const PaymentRoad& road = GetParam();
    // The callback below writes to this list by reference, so the list has to outlive the
    // observer. Declared before it, it is destroyed after it.
    std::vector<std::string> posted;
    auto observer = std::make_shared<int>(0);
    // Both names feed one list, so the order of the notifications across the two names is checked
    // as well.
    for (const char* name : {"paySucceed", "notificationWxPaySucceed"}) {
        kit::NotificationCenter::defaultCenter().addObserver(
            observer, name, [&posted](const kit::Notification& notification) {
                // A notification with an object is noted as "paySucceed A7", one without as
                // "paySucceed", which keeps the two kinds apart in the expected lists.
                posted.push_back(notification.name +
                                 (notification.object.isNil() ? "" : " " + notification.object.text()));
            });
    }
    pay(road.alipay);
    road.drive(*this);
    settle();

    EXPECT_EQ(dialogShown(), road.paid);
    if (road.paid) {
        EXPECT_EQ(dialogTexts(), std::make_pair(std::string("恭喜"), std::string("报名成功")));
    }
    // Compares the full list of toasts: a road without a toast must have shown none, and one with
    // a toast must have shown it once.
    EXPECT_EQ(ZQShowMessage::toastTexts(),
              road.toast ? std::vector<std::string>{road.toast} : std::vector<std::string>{});
    EXPECT_EQ(posted, road.posted);
    EXPECT_EQ(
        kit::AlipayClient::shared().payOrders().size() + kit::WeChatClient::shared().payRequests().size(),
        road.handedOver);
    // Checked with ASSERT because the optional is read just below whenever there is a form, and an
    // empty one must not be.
    ASSERT_EQ(form != nullptr, road.formPays.has_value());
    if (form) {
        // Both flags have to be open for a tap to go through; one closes while a payment waits,
        // the other after it is paid.
        EXPECT_EQ(form->btnPay->enabled && form->btnPay->userInteractionEnabled, *road.formPays);
    }
    // Runs last because such a step may tap OK and so change the screens the checks above looked
    // at.
    if (road.then) {
        road.then(*this);
    }
}

const std::vector<std::string> paidA7 = {"paySucceed A7"};
// A WeChat success posts two notifications without an activity before the one that names it.
// Alipay posts just the named one.
const std::vector<std::string> weChatPaidA7 = {"paySucceed", "notificationWxPaySucceed", "paySucceed A7"};

// OK on 恭喜 takes the form out from under the chat, which stays in front with its text.
void chatStaysInFront(PaymentRoads& roads) {
    std::weak_ptr<ActivityPayViewController> paidForm = roads.form;
    // The fixture's reference is dropped so that the form can really be destroyed; the check at
    // the end depends on it.
    roads.form.reset();
    ASSERT_TRUE(roads.ui().tap("btnOK"));
    ASSERT_EQ(roads.device.topScreen(), roads.chat.get());
    EXPECT_EQ(roads.typed->text(), "晚上一起跑");
    const auto& stack = roads.chat->navigationController()->viewControllers();
    // Page and chat are left, and the form between them is gone. ASSERT guards the indexed read
    // that follows.
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack[0], roads.page);
    EXPECT_TRUE(paidForm.expired());
}

// The roads' steps after A7's payment went to its payment application.
void paidNamingNothing(PaymentRoads& roads) {
    roads.answerNamingNothing(true);
}
void cancelledNamingNothing(PaymentRoads& roads) {
    roads.answerNamingNothing(false);
}
void failedNamingNothing(PaymentRoads& roads) {
    // Status 4000 is an Alipay failure that is not a cancel, so it is sent here directly. This
    // step fits an Alipay road alone.
    roads.openURL("vtAlipay://safepay/?resultStatus=4000");
}
void paidNamingItsPayment(PaymentRoads& roads) {
    ASSERT_TRUE(roads.channelAnswers(roads.alipay(), true));
}
void paidNamingAnotherPayment(PaymentRoads& roads) {
    // No order was placed under these ids. The payment for A7 must go on waiting, which is why the
    // table expects the pay button to stay closed.
    ASSERT_TRUE(roads.channelAnswers(roads.alipay(), true, roads.alipay() ? "T999" : "wx999"));
}
void b9PaidNamingNothing(PaymentRoads& roads) {
    // Two payments wait on one channel and the answer names neither. The table expects it to count
    // for B9, the one handed over last.
    roads.payB9Too();
    roads.answerNamingNothing(true);
}
void paidNamingNothingAfterLogout(PaymentRoads& roads) {
    roads.nextUserOnTheSamePage();
    roads.answerNamingNothing(true);
}
void paidWhileASecondOrderIsWithTheServer(PaymentRoads& roads) {
    // The first payment is reported paid while the second order is still with the server, and that
    // order is placed afterwards. It must then not be handed over, as the user would pay twice;
    // the table expects 1 payment in all.
    roads.payA7Again();
    roads.answerNamingNothing(true);
    roads.answerTheSecondOrder();
}
void paidUnderAChat(PaymentRoads& roads) {
    roads.chatOverTheForm();
    roads.answerNamingNothing(true);
}

// Looks at the page opened for user 8, which must still offer the sign-up after the late answer.
void theNextUserMayJoin(PaymentRoads& roads) {
    EXPECT_EQ(roads.page->btnJoin->currentTitle(), "我要报名");
}
void thePageReadsJoined(PaymentRoads& roads) {
    EXPECT_TRUE(roads.pageJoined());
}

const std::vector<std::string> nothingPosted;
const std::vector<std::string> alipayPaidB9 = {"paySucceed B9"};
const std::vector<std::string> weChatPaidB9 = {"paySucceed", "notificationWxPaySucceed", "paySucceed B9"};

// The last value tells the form's state: closed when paid or when an answer named another payment,
// open after a cancel or failure, and nothing after a logout. The count is 2 only where B9 is paid
// too. A cancel shows a toast on Alipay and none on WeChat Pay.
INSTANTIATE_TEST_SUITE_P(
    Answers, PaymentRoads,
    ::testing::Values(
        PaymentRoad{"AlipayPaidNamingNothing", true, paidNamingNothing, true, nullptr, paidA7, 1, false},
        PaymentRoad{"AlipayCancelledNamingNothing", true, cancelledNamingNothing, false, "取消支付",
                    nothingPosted, 1, true},
        PaymentRoad{"AlipayFailedNamingNothing", true, failedNamingNothing, false, "订单支付失败",
                    nothingPosted, 1, true},
        PaymentRoad{"WeChatPaidNamingNothing", false, paidNamingNothing, true, nullptr, weChatPaidA7, 1,
                    false},
        PaymentRoad{"WeChatCancelledNamingNothing", false, cancelledNamingNothing, false, nullptr,
                    nothingPosted, 1, true},
        PaymentRoad{"AlipayPaidNamingItsOrder", true, paidNamingItsPayment, true, nullptr, paidA7, 1, false},
        PaymentRoad{"WeChatPaidNamingItsPayment", false, paidNamingItsPayment, true, nullptr, weChatPaidA7, 1,
                    false},
        PaymentRoad{"AlipayNamingAnotherOrder", true, paidNamingAnotherPayment, false, nullptr, nothingPosted,
                    1, false},
        PaymentRoad{"WeChatNamingAnotherPayment", false, paidNamingAnotherPayment, false, nullptr,
                    nothingPosted, 1, false},
        PaymentRoad{"AlipayNamingNothingReachesThePaymentMadeLast", true, b9PaidNamingNothing, true, nullptr,
                    alipayPaidB9, 2, false},
        PaymentRoad{"WeChatNamingNothingReachesThePaymentMadeLast", false, b9PaidNamingNothing, true, nullptr,
                    weChatPaidB9, 2, false},
        PaymentRoad{"AlipayNamingNothingAfterLogout", true, paidNamingNothingAfterLogout, false, nullptr,
                    nothingPosted, 1, std::nullopt, theNextUserMayJoin},
        PaymentRoad{"WeChatNamingNothingAfterLogout", false, paidNamingNothingAfterLogout, false, nullptr,
                    nothingPosted, 1, std::nullopt, theNextUserMayJoin},
        // Paid once, A7's second order is handed to no payment application.
        PaymentRoad{"AlipayPaidWhileASecondOrderIsWithTheServer", true, paidWhileASecondOrderIsWithTheServer,
                    true, nullptr, paidA7, 1, false, thePageReadsJoined},
        PaymentRoad{"WeChatPaidWhileASecondOrderIsWithTheServer", false, paidWhileASecondOrderIsWithTheServer,
                    true, nullptr, weChatPaidA7, 1, false, thePageReadsJoined},
        PaymentRoad{"AlipayPaidUnderAChat", true, paidUnderAChat, true, nullptr, paidA7, 1, false,
                    chatStaysInFront},
        PaymentRoad{"WeChatPaidUnderAChat", false, paidUnderAChat, true, nullptr, weChatPaidA7, 1, false,
                    chatStaysInFront}),
    [](const ::testing::TestParamInfo<PaymentRoad>& info) { return std::string(info.param.name); });

}  // namespace
