#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ScriptedPhone.h"
#include "kit/foundation/Settings.h"
#include "ui/ZQShowMessage.h"

namespace {

// Waits bound real I/O, not the phone's time: a busy machine may take a while.

const char* const fieldsScript = ScriptedPhone::signUpFieldsScript;

// The sign-up form of the first activity, filled in; the channel's row is chosen next.
const std::string formScript =
    std::string("tab 2\nwait 1\nrow tableView 0\nwait 1\ntap btnJoin\nwait 1\n") + fieldsScript;

// The same with Alipay chosen.
const std::string filledFormScript = formScript + "row tableView 8\n";

// From the form back to the activities tab, then the profile tab's logout and its confirmation.
const char* const logoutScript =
    "back\nwait 1\nback\nwait 1\n"
    "tab 3\nwait 1\nscroll tableView 0 2\ntap tableView[2,0].btnQuite\ntap btnOK\nwait 1\n";

// The next runner logs in on the login screen the logout left, and opens the same activity.
const char* const nextRunnerScript =
    "tap btnTabLogin\ntype tfUserPhone 13900001111\ntype tfUserPassword runner456\ntap loginBtn\nwait 1\n"
    "tab 2\nwait 1\nrow tableView 0\nwait 1\n";

struct Channel {
    const char* name;
    const char* row;
    const char* opType;
    const char* orderReply;
    // The payment in front answered paid.
    const char* paid;
    // The same for the payment named after it.
    const char* paidNamed;
    // What names a payment in the order's reply, and the names of a first and a second payment.
    const char* paymentElement;
    const char* firstPayment;
    const char* secondPayment;
    // What `screen` says while the user pays in the payment application.
    const char* inFront;
    // What `clients` lists of each payment handed to it.
    const char* handedOver;
};

const Channel alipay{"Alipay",
                     "row tableView 8\n",
                     "addAliPayOrder",
                     "<rs><rt>0</rt><outTradeSn>T100</outTradeSn></rs>",
                     "pay alipay 9000\n",
                     "pay alipay 9000 ",
                     "outTradeSn",
                     "T100",
                     "T108",
                     "Alipay is in front (the application is in the background)",
                     "client alipay pay "};
const Channel weChat{"WeChat",
                     "scroll tableView 9\nrow tableView 9\n",
                     "addWxOrder",
                     "<rs><rt>0</rt><prepayId>wx201</prepayId></rs>",
                     "pay wechat 0\n",
                     "pay wechat 0 ",
                     "prepayId",
                     "wx201",
                     "wx208",
                     "WeChat is in front (the application is in the background)",
                     "client wechat pay "};

// The channel's order placed, paid under that payment's name.
FakeReply placedAs(const Channel& channel, const std::string& payment) {
    const std::string element = channel.paymentElement;
    return FakeReply::xml("<rs><rt>0</rt><" + element + ">" + payment + "</" + element + "></rs>");
}

// An activity of the activities tab the runner has not joined, paid unless priced 0, its page at
// /activity/ID.
std::string activityItem(const std::string& id, const std::string& title, const std::string& baseUrl,
                         const std::string& price = "99") {
    return "<item><rt>0</rt><acitivity>" + title + "</acitivity><acitivityId>" + id +
           "</acitivityId><realPrice>" + price +
           "</realPrice><applyAble>1</applyAble><isOver>0</isOver><state>0</state><url>" + baseUrl +
           "/activity/" + id + "</url><activityName>" + title + "</activityName></item>";
}

class ActivityPaymentSimTest : public ::testing::Test, protected ScriptedPhone {
  protected:
    void SetUp() override {
        signAsTheBundledMerchant();
        serveTheRunnerAndTheActivity();
    }

    void serveTheRunnerAndTheActivity() {
        server().reply("phoneLogin", FakeReply::xml("<rs><rt>0</rt><userId>1001</userId><userName>晨跑者"
                                                    "</userName></rs>"));
        server().reply("getActivityList",
                       FakeReply::xml("<rs>" + activityItem("A7", "城市夜跑", server().baseUrl()) + "</rs>"));
        server().page("/activity/A7", "<html>城市夜跑</html>");
    }

    FakeServer& server() { return device.server(); }
    std::size_t orders(const char* opType) { return server().commands(opType).size(); }
    static std::size_t count(const std::string& shown, const std::string& part) {
        std::size_t found = 0;
        for (std::size_t at = shown.find(part); at != std::string::npos; at = shown.find(part, at + 1)) {
            ++found;
        }
        return found;
    }
    // The next runner, on the activity's page, pays by the channel: after the first runner's one
    // order, theirs goes out at once.
    void nextRunnerPays(const Channel& channel) {
        run(std::string("tap btnJoin\nwait 1\n") + fieldsScript + channel.row + "tap btnPay\nwait 1\n");
        ASSERT_EQ(orders(channel.opType), 2u);
        EXPECT_EQ(server().commands(channel.opType)[1].field("userId"), "1002");
    }
};

class ActivityPaymentChannelSimTest : public ActivityPaymentSimTest,
                                      public ::testing::WithParamInterface<Channel> {};

// Paid, the sign-up ends at once: 取消 on the dialog leaves a form whose pay button takes no
// taps, and the activity's page reads joined.
TEST_P(ActivityPaymentChannelSimTest, APaymentEndsTheSignUpWhicheverWayItsDialogIsAnswered) {
    const Channel& channel = GetParam();
    server().reply(channel.opType, FakeReply::xml(channel.orderReply));
    const std::string paid =
        run(std::string(loginScript) + formScript + channel.row + "tap btnPay\nwait 1\n" + channel.paid +
            "wait 1\nscreen\ntap cancelBtn\nscreen\n");
    EXPECT_TRUE(shows(paid, "lbTitle label \"恭喜\"")) << paid;
    const std::string afterCancel = paid.substr(paid.find("> tap cancelBtn"));
    EXPECT_TRUE(shows(afterCancel, "screen ActivityPayViewController")) << afterCancel;
    EXPECT_FALSE(shows(afterCancel, "lbTitle label \"恭喜\"")) << afterCancel;
    EXPECT_NE(refusalOf("tap btnPay").find("btnPay does not respond to touches"), std::string::npos);
    const std::string page = run("back\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(page, "btnJoin button \"已经报名\" [ignores touches]")) << page;
    EXPECT_EQ(orders(channel.opType), 1u);
}

// The runner logs out while the payment waits in the payment application; the next runner
// opens the same activity. The late answer shows that runner nothing, and their own order goes.
TEST_P(ActivityPaymentChannelSimTest, ALogoutEndsThePaymentWaiting) {
    const Channel& channel = GetParam();
    server().reply(channel.opType, FakeReply::xml(channel.orderReply));
    run(std::string(loginScript) + formScript + channel.row + "tap btnPay\nwait 1\nforeground\n" +
        logoutScript);
    server().reply("phoneLogin", FakeReply::xml("<rs><rt>0</rt><userId>1002</userId><userName>林小跑"
                                                "</userName></rs>"));
    const std::string late = run(std::string(nextRunnerScript) + channel.paid + "wait 1\nscreen\n");
    EXPECT_FALSE(shows(late, "lbTitle label \"恭喜\"")) << late;
    EXPECT_TRUE(shows(late, "btnJoin button \"我要报名\"")) << late;

    nextRunnerPays(channel);
}

// A7's payment waits in the payment application; the runner goes back and pays B9: its order goes
// at once. A7's success, told over B9's form, leaves that form open; B9's own answer ends it.
TEST_P(ActivityPaymentChannelSimTest, TwoActivitiesArePaidSideBySide) {
    const Channel& channel = GetParam();
    server().reply("getActivityList",
                   FakeReply::xml("<rs>" + activityItem("A7", "城市夜跑", server().baseUrl()) +
                                  activityItem("B9", "湖边慢跑", server().baseUrl()) + "</rs>"));
    server().page("/activity/B9", "<html>湖边慢跑</html>");
    server().reply(channel.opType, placedAs(channel, channel.firstPayment));
    run(std::string(loginScript) + formScript + channel.row + "tap btnPay\nwait 1\n");
    server().reply(channel.opType, placedAs(channel, channel.secondPayment));
    const std::string second =
        run(std::string(
                "foreground\nback\nwait 1\nback\nwait 1\nrow tableView 1\nwait 1\ntap btnJoin\nwait 1\n") +
            fieldsScript + channel.row + "tap btnPay\nwait 1\nscreen\n");
    ASSERT_EQ(orders(channel.opType), 2u);
    EXPECT_EQ(server().commands(channel.opType)[1].field("activityId"), "B9");
    EXPECT_TRUE(shows(second, "btnPay button \"立即支付\" [disabled]")) << second;
    EXPECT_TRUE(shows(second, channel.inFront)) << second;

    const std::string firstPaid =
        run(std::string(channel.paidNamed) + channel.firstPayment + "\nwait 1\nscreen\ntap btnOK\nscreen\n");
    EXPECT_TRUE(shows(firstPaid, "lbTitle label \"恭喜\"")) << firstPaid;
    const std::string closed = firstPaid.substr(firstPaid.find("> tap btnOK"));
    EXPECT_TRUE(shows(closed, "screen ActivityPayViewController")) << closed;
    EXPECT_FALSE(shows(closed, "lbTitle label \"恭喜\"")) << closed;
    EXPECT_TRUE(shows(closed, "lbTotalPrice label \"99.0 元\"")) << closed;

    const std::string secondPaid = run(std::string(channel.paid) + "wait 1\ntap btnOK\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(secondPaid, "screen JoinActivityViewController")) << secondPaid;
    EXPECT_TRUE(shows(secondPaid, "btnJoin button \"已经报名\" [ignores touches]")) << secondPaid;
}

// 立即支付 takes the runner to the payment application, the application to the background: no
// finger reaches it. The runner comes back by hand, without an answer: once the application is in
// front again, the activity can be paid again.
TEST_P(ActivityPaymentChannelSimTest, APaymentNeverAnsweredHoldsNothingOnceTheAppIsInFront) {
    const Channel& channel = GetParam();
    server().reply(channel.opType, FakeReply::xml(channel.orderReply));
    const std::string waiting =
        run(std::string(loginScript) + formScript + channel.row + "tap btnPay\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(waiting, "btnPay button \"立即支付\" [disabled]")) << waiting;
    EXPECT_TRUE(shows(waiting, channel.inFront)) << waiting;
    for (const char* touch : {"tap btnPay", "back", "row tableView 3", "tab 0"}) {
        EXPECT_EQ(refusalOf(touch), channel.inFront) << touch;
    }
    EXPECT_EQ(refusalOf("background"), "the application is in the background already");
    const std::string back = run("wait 5\nforeground\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(back, "btnPay button \"立即支付\"")) << back;
    EXPECT_FALSE(shows(back, channel.inFront)) << back;
    run("tap btnPay\nwait 1\n");
    EXPECT_EQ(orders(channel.opType), 2u);
}

// The first runner's payment is answered while the next runner's own payment waits: it shows the
// next runner nothing but their form, the hand-back having brought the application to the front,
// and their own answer then finds their order.
TEST_P(ActivityPaymentChannelSimTest, ALateAnswerForTheRunnerLoggedOutIsNotTheNextRunners) {
    const Channel& channel = GetParam();
    server().reply(channel.opType, placedAs(channel, channel.firstPayment));
    run(std::string(loginScript) + formScript + channel.row + "tap btnPay\nwait 1\nforeground\n" +
        logoutScript);
    server().reply("phoneLogin", FakeReply::xml("<rs><rt>0</rt><userId>1002</userId><userName>林小跑"
                                                "</userName></rs>"));
    server().reply(channel.opType, placedAs(channel, channel.secondPayment));
    run(nextRunnerScript);
    nextRunnerPays(channel);

    const std::string late =
        run(std::string(channel.paidNamed) + channel.firstPayment + "\nwait 1\nscreen\n");
    EXPECT_FALSE(shows(late, "lbTitle label \"恭喜\"")) << late;
    EXPECT_TRUE(shows(late, "btnPay button \"立即支付\"")) << late;
    EXPECT_FALSE(shows(late, channel.inFront)) << late;
    const std::string own = run(std::string(channel.paid) + "wait 1\nscreen\ntap btnOK\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(own, "lbTitle label \"恭喜\"")) << own;
    EXPECT_TRUE(shows(own, "btnJoin button \"已经报名\" [ignores touches]")) << own;
}

// A7 paid, the runner came back without an answer and paid A7 again, the order with the server;
// the first payment's late success, naming no order, is told, and the second order, answered
// after, is handed to no payment application: the activity reads signed up, paid once.
TEST_P(ActivityPaymentChannelSimTest, APaymentMadeWhileASecondOrderIsWithTheServerIsTheOnlyOne) {
    const Channel& channel = GetParam();
    server().reply(channel.opType, placedAs(channel, channel.firstPayment));
    run(std::string(loginScript) + formScript + channel.row + "tap btnPay\nwait 1\nforeground\n");
    server().reply(channel.opType, placedAs(channel, channel.secondPayment));
    run(std::string("net hold ") + channel.opType + "\ntap btnPay\nwait 1\n");
    ASSERT_EQ(orders(channel.opType), 2u);

    const std::string late = run(std::string(channel.paid) + "wait 1\nscreen\n");
    EXPECT_TRUE(shows(late, "lbTitle label \"恭喜\"")) << late;
    EXPECT_TRUE(shows(late, "lbText label \"报名成功\"")) << late;
    const std::string answered =
        run(std::string("tap btnOK\nwait 1\nnet release ") + channel.opType + "\nwait 1\nscreen\nclients\n");
    EXPECT_TRUE(shows(answered, "screen JoinActivityViewController")) << answered;
    EXPECT_TRUE(shows(answered, "btnJoin button \"已经报名\" [ignores touches]")) << answered;
    EXPECT_FALSE(shows(answered, channel.inFront)) << answered;
    EXPECT_EQ(count(answered, channel.handedOver), 1u) << answered;
}

// A chat opened from a notification, a text typed in it, stands over the form when the payment
// succeeds: OK on 恭喜 takes the form from under the chat, which stays in front with its text.
TEST_P(ActivityPaymentChannelSimTest, APaymentToldOverAChatLeavesTheChatInFront) {
    const Channel& channel = GetParam();
    answerAsTheCannedServer();
    serveTheRunnerAndTheActivity();
    server().reply(channel.opType, FakeReply::xml(channel.orderReply));
    run(std::string(loginScript) + formScript + channel.row + "tap btnPay\nwait 1\n" +
        "push {\"type\":21,\"userId\":\"2002\",\"msg\":{\"userId\":\"2002\"}}\nwait 1\n"
        "row recentTable 0\nwait 1\ntype inputText 晚上一起跑\n");
    const std::string chat = run("screen\n");
    const std::size_t screenAt = chat.find("screen ");
    const std::string chatScreen = chat.substr(screenAt, chat.find('\n', screenAt) - screenAt);
    ASSERT_TRUE(shows(chat, "inputText textview \"晚上一起跑\"")) << chat;

    const std::string paid = run(std::string(channel.paid) + "wait 1\nscreen\n");
    EXPECT_TRUE(shows(paid, "lbTitle label \"恭喜\"")) << paid;
    const std::string closed = run("tap btnOK\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(closed, chatScreen)) << closed;
    EXPECT_TRUE(shows(closed, "inputText textview \"晚上一起跑\"")) << closed;
    const std::string below = run("back\nwait 1\nback\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(below, "screen JoinActivityViewController")) << below;
    EXPECT_TRUE(shows(below, "btnJoin button \"已经报名\" [ignores touches]")) << below;
}

INSTANTIATE_TEST_SUITE_P(Channels, ActivityPaymentChannelSimTest, ::testing::Values(alipay, weChat),
                         [](const ::testing::TestParamInfo<Channel>& info) {
                             return std::string(info.param.name);
                         });

struct HandBack {
    const char* name;
    const Channel* channel;
    // The URL the payment application hands back: a status, no order named.
    std::string (*url)();
    bool paid;
    const char* toast;  // nullptr: none
};

void PrintTo(const HandBack& handBack, std::ostream* out) {
    *out << handBack.name;
}

std::string weChatPayHandBack(const char* errCode) {
    return kit::Settings::shared().text("wechat.appId") + "://pay/?errCode=" + errCode;
}

class HandBackSimTest : public ActivityPaymentSimTest, public ::testing::WithParamInterface<HandBack> {};

// The hand-backs as the payment applications give them, naming no order, answer the runner's
// payment: paid, the sign-up ends; cancelled or failed, the form pays again.
TEST_P(HandBackSimTest, AnswerTheRunnersPayment) {
    const HandBack& handBack = GetParam();
    const Channel& channel = *handBack.channel;
    auto paySucceed = device.observe("paySucceed");
    auto weChatPaid = device.observe("notificationWxPaySucceed");
    server().reply(channel.opType, FakeReply::xml(channel.orderReply));
    run(std::string(loginScript) + formScript + channel.row + "tap btnPay\nwait 1\n");
    const std::string answered = run("url " + handBack.url() + "\nscreen\n");
    EXPECT_FALSE(shows(answered, channel.inFront)) << answered;
    if (!handBack.paid) {
        EXPECT_EQ(answered.find("overlay "),
                  handBack.toast ? answered.find(std::string("overlay \"") + handBack.toast + "\"\n")
                                 : std::string::npos)
            << answered;
        EXPECT_TRUE(shows(answered, "btnPay button \"立即支付\"")) << answered;
        EXPECT_TRUE(paySucceed->empty());
        return;
    }
    EXPECT_TRUE(shows(answered, "lbTitle label \"恭喜\"")) << answered;
    EXPECT_TRUE(shows(answered, "lbText label \"报名成功\"")) << answered;
    EXPECT_FALSE(paySucceed->empty());
    EXPECT_EQ(weChatPaid->size(), &channel == &weChat ? 1u : 0u);
    const std::string page = run("tap btnOK\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(page, "btnJoin button \"已经报名\" [ignores touches]")) << page;
}

INSTANTIATE_TEST_SUITE_P(
    NamingNoOrder, HandBackSimTest,
    ::testing::Values(
        HandBack{"AlipayPaid", &alipay, [] { return std::string("vtAlipay://safepay/?resultStatus=9000"); },
                 true, nullptr},
        HandBack{"AlipayCancelled", &alipay,
                 [] { return std::string("vtAlipay://safepay/?resultStatus=6001"); }, false, "取消支付"},
        HandBack{"AlipayFailed", &alipay, [] { return std::string("vtAlipay://safepay/?resultStatus=4000"); },
                 false, "订单支付失败"},
        HandBack{"WeChatPaid", &weChat, [] { return weChatPayHandBack("0"); }, true, nullptr},
        HandBack{"WeChatCancelled", &weChat, [] { return weChatPayHandBack("-2"); }, false, nullptr}),
    [](const ::testing::TestParamInfo<HandBack>& info) { return std::string(info.param.name); });

struct JoinedRoad {
    const char* name;
    // After the login, on a server whose lists never record a sign-up: the activities tab lists
    // the paid A7 and the free F3 as not joined, and the runner's own activities as none.
    std::string script;
    // What the last `screen` shows, and what it does not.
    std::vector<std::string> shown;
    std::vector<std::string> absent;
    const char* opType;
    std::size_t orders;
    // Payments handed to a payment application.
    std::size_t payments;
};

void PrintTo(const JoinedRoad& road, std::ostream* out) {
    *out << road.name;
}

// Paid by the channel, the dialog's OK back on the activity's page.
std::string paidBy(const Channel& channel) {
    return formScript + channel.row + "tap btnPay\nwait 1\n" + channel.paid + "wait 1\ntap btnOK\nwait 1\n";
}

const std::string joinedPage = "back\nwait 1\nrow tableView 0\nwait 1\nscreen\n";
const char* const joinedButton = "btnJoin button \"已经报名\" [ignores touches]";

class JoinedSimTest : public ActivityPaymentSimTest, public ::testing::WithParamInterface<JoinedRoad> {};

// Once the runner joined an activity, every screen of it says so, whatever the list read since.
TEST_P(JoinedSimTest, EveryScreenShowsTheActivityJoined) {
    const JoinedRoad& road = GetParam();
    server().reply("getActivityList",
                   FakeReply::xml("<rs>" + activityItem("A7", "城市夜跑", server().baseUrl()) +
                                  activityItem("F3", "钱塘江健走", server().baseUrl(), "0") + "</rs>"));
    server().page("/activity/F3", "<html>钱塘江健走</html>");
    server().reply("getActivityListByUserId", FakeReply::xml("<rs></rs>"));
    server().reply("applyFreeActivity", FakeReply::xml("<rs><rt>0</rt></rs>"));
    server().reply("addAliPayOrder", FakeReply::xml(alipay.orderReply));
    server().reply("addWxOrder", FakeReply::xml(weChat.orderReply));
    const std::string shown = run(std::string(loginScript) + road.script + "clients\n");
    const std::string last = shown.substr(shown.rfind("> screen"));
    for (const std::string& line : road.shown) {
        EXPECT_TRUE(shows(last, line)) << line << "\n" << last;
    }
    for (const std::string& part : road.absent) {
        EXPECT_EQ(last.find(part), std::string::npos) << part << "\n" << last;
    }
    EXPECT_EQ(orders(road.opType), road.orders);
    EXPECT_EQ(count(shown, alipay.handedOver) + count(shown, weChat.handedOver), road.payments) << shown;
}

INSTANTIATE_TEST_SUITE_P(
    Roads, JoinedSimTest,
    ::testing::Values(
        JoinedRoad{
            "AlipayPaidThenAStaleList", paidBy(alipay) + joinedPage, {joinedButton}, {}, alipay.opType, 1, 1},
        JoinedRoad{
            "WeChatPaidThenAStaleList", paidBy(weChat) + joinedPage, {joinedButton}, {}, weChat.opType, 1, 1},
        JoinedRoad{
            "FreeSignUpThenAStaleList",
            "tab 2\nwait 1\nrow tableView 1\nwait 1\ntap btnJoin\ntap btnOK\ntype txPhone 13800138000\n"
            "tap btnOK\nwait 1\ntap btnOK\nback\nwait 1\nrow tableView 1\nwait 1\nscreen\n",
            {joinedButton},
            {},
            "applyFreeActivity",
            1,
            0},
        JoinedRoad{"MyActivitiesAfterAPayment",
                   paidBy(alipay) + "back\nwait 1\ntab 3\nwait 1\nrow tableView 2 1\nwait 1\nscreen\n",
                   {"tableView[2,0] row \"城市夜跑 | 报名成功\""},
                   {"您还没有报名参加任何活动"},
                   alipay.opType,
                   1,
                   1},
        // Alipay's "being processed" is followed by its final answer, which counts.
        JoinedRoad{
            "AlipayBeingProcessedThenPaid",
            formScript + alipay.row +
                "tap btnPay\nwait 1\npay alipay 8000\nwait 1\npay alipay 9000 T100\nwait 1\ntap btnOK\n"
                "wait 1\n" +
                joinedPage,
            {joinedButton},
            {},
            alipay.opType,
            1,
            1},
        // WeChat went away after it was chosen: no order that nothing could pay; a method is
        // asked for again.
        JoinedRoad{"WeChatChosenThenGone",
                   formScript + weChat.row + "app wechat 0\ntap btnPay\nwait 1\nscreen\n",
                   {"lbText label \"请选择支付方式\""},
                   {"微信支付"},
                   weChat.opType,
                   0,
                   0},
        // Gone while the order was with the server: its acceptance reaches no client.
        JoinedRoad{
            "WeChatGoneWhileTheOrderIsWithTheServer",
            formScript + weChat.row +
                "net hold addWxOrder\ntap btnPay\nwait 1\napp wechat 0\nnet release addWxOrder\nwait 1\n"
                "screen\n",
            {"lbText label \"请选择支付方式\""},
            {"微信支付"},
            weChat.opType,
            1,
            0},
        // Outdated instead: the runner is told so once, by the form's rows.
        JoinedRoad{"WeChatChosenThenOutdated",
                   formScript + weChat.row + "wait 3\napp wechat old\ntap btnPay\nwait 1\nscreen\n",
                   {"lbText label \"请选择支付方式\"", "overlay \"微信API包版本低\""},
                   {"微信支付", "overlay \"微信API包版本低\"\noverlay \"微信API包版本低\""},
                   weChat.opType,
                   0,
                   0}),
    [](const ::testing::TestParamInfo<JoinedRoad>& info) { return std::string(info.param.name); });

// What the runner does after Alipay said "being processed", and whether 立即支付 takes taps then.
struct ProcessingRoad {
    const char* name;
    std::string script;
    const char* payButton;
};

void PrintTo(const ProcessingRoad& road, std::ostream* out) {
    *out << road.name;
}

class ProcessingSimTest : public ActivityPaymentSimTest,
                          public ::testing::WithParamInterface<ProcessingRoad> {};

// While Alipay processes a payment no second order of the activity can be paid, until Alipay's
// final answer or a logout.
TEST_P(ProcessingSimTest, ThePayButtonStaysClosedWhileAlipayProcesses) {
    const ProcessingRoad& road = GetParam();
    server().reply("addAliPayOrder", FakeReply::xml(alipay.orderReply));
    const std::string shown = run(std::string(loginScript) + filledFormScript +
                                  "tap btnPay\nwait 1\npay alipay 8000\nwait 1\n" + road.script + "screen\n");
    EXPECT_TRUE(shows(shown.substr(shown.rfind("> screen")), road.payButton)) << shown;
    EXPECT_EQ(orders("addAliPayOrder"), 1u);
}

const char* const closedPayButton = "btnPay button \"立即支付\" [disabled]";
const char* const openPayButton = "btnPay button \"立即支付\"";

INSTANTIATE_TEST_SUITE_P(
    Roads, ProcessingSimTest,
    ::testing::Values(
        ProcessingRoad{"BackInTheApplication", "", closedPayButton},
        ProcessingRoad{"BackFromTheHomeScreen", "background\nforeground\nwait 1\n", closedPayButton},
        ProcessingRoad{"FormOpenedAgain", "back\nwait 1\ntap btnJoin\nwait 1\n", closedPayButton},
        ProcessingRoad{"ThenFailed", "pay alipay 4000\nwait 1\n", openPayButton},
        ProcessingRoad{"LoggedOutAndInAgain",
                       std::string(logoutScript) +
                           "tap btnTabLogin\ntype tfUserPhone 13800138000\ntype tfUserPassword "
                           "runner123\ntap loginBtn\nwait 1\ntab 2\nwait 1\nrow tableView 0\nwait 1\n"
                           "tap btnJoin\nwait 1\n",
                       openPayButton}),
    [](const ::testing::TestParamInfo<ProcessingRoad>& info) { return std::string(info.param.name); });

// Without the Alipay application, Alipay's own page stands in the application: no finger gets
// past it, the application stays in front, and the page answers the payment it shows.
TEST_F(ActivityPaymentSimTest, WithoutTheAlipayApplicationItsPageAnswersInPlace) {
    server().reply("addAliPayOrder", FakeReply::xml(alipay.orderReply));
    const std::string paying =
        run(std::string(loginScript) + "app alipay 0\n" + filledFormScript + "tap btnPay\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(paying, "Alipay's payment page is in front")) << paying;
    EXPECT_FALSE(shows(paying, alipay.inFront)) << paying;
    EXPECT_EQ(refusalOf("tap btnPay"), "Alipay's payment page is in front");
    EXPECT_EQ(refusalOf("foreground"), "the application is in front already");
    const std::string cancelled = run("pay alipay 6001\nscreen\n");
    EXPECT_TRUE(shows(cancelled, "overlay \"取消支付\"")) << cancelled;
    EXPECT_TRUE(shows(cancelled, "btnPay button \"立即支付\"")) << cancelled;
    EXPECT_FALSE(shows(cancelled, "Alipay's payment page is in front")) << cancelled;
}

// Two taps on the pay button while the order is with the server, or while its payment waits in
// Alipay, place one order; the payment cancelled, the form pays again.
TEST_F(ActivityPaymentSimTest, ThePayButtonTakesNoTapsWhileTheOrderIsUnderWay) {
    server().reply("addAliPayOrder", FakeReply::xml(alipay.orderReply));
    const std::string waiting = run(std::string(loginScript) + filledFormScript +
                                    "net hold addAliPayOrder\ntap btnPay\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(waiting, "btnPay button \"立即支付\" [disabled, covered by loadbackView]")) << waiting;
    EXPECT_NE(refusalOf("tap btnPay").find("btnPay is disabled"), std::string::npos);
    const std::string paying = run("net release addAliPayOrder\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(paying, "btnPay button \"立即支付\" [disabled]")) << paying;
    EXPECT_EQ(refusalOf("tap btnPay"), alipay.inFront);
    const std::string cancelled = run("pay alipay 6001\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(cancelled, "btnPay button \"立即支付\"")) << cancelled;
    EXPECT_EQ(orders("addAliPayOrder"), 1u);
}

// While the order is with the server a cover keeps the form's fields from a finger; once it is
// answered the runner opens a field screen while Alipay still has the payment: the payment's
// success shows over it at once, and OK goes back to the activity's page.
TEST_F(ActivityPaymentSimTest, APaymentMadeUnderAFieldScreenIsToldAtOnce) {
    server().reply("addAliPayOrder", FakeReply::xml(alipay.orderReply));
    run(std::string(loginScript) + filledFormScript + "net hold addAliPayOrder\ntap btnPay\nwait 1\n");
    EXPECT_NE(refusalOf("row tableView 3").find("row 3 of tableView is covered by loadbackView"),
              std::string::npos);
    const std::string shown = run(
        "net release addAliPayOrder\nwait 1\nforeground\nrow tableView 3\nwait 1\npay alipay 9000\nwait 1\n"
        "screen\n");
    const std::string paid = shown.substr(shown.rfind("> screen"));
    EXPECT_TRUE(shows(paid, "screen SetSlefInfoViewController")) << paid;
    EXPECT_TRUE(shows(paid, "lbTitle label \"恭喜\"")) << paid;
    const std::string page = run("tap btnOK\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(page, "screen JoinActivityViewController")) << page;
    EXPECT_TRUE(shows(page, "btnJoin button \"已经报名\" [ignores touches]")) << page;
}

// The runner logs out while the order is with the server: its answer, released after the next
// runner logged in, reaches no payment application, and the next runner's order goes.
TEST_F(ActivityPaymentSimTest, AnOrderInFlightAtLogoutIsNeverPaid) {
    server().reply("addAliPayOrder", FakeReply::xml(alipay.orderReply));
    run(std::string(loginScript) + filledFormScript + "net hold addAliPayOrder\ntap btnPay\nwait 1\n" +
        logoutScript);
    server().reply("phoneLogin", FakeReply::xml("<rs><rt>0</rt><userId>1002</userId></rs>"));
    const std::string shown =
        run(std::string(nextRunnerScript) + "net release addAliPayOrder\nwait 1\nscreen\nclients\n");
    EXPECT_EQ(shown.find("alipay pay"), std::string::npos) << shown;
    EXPECT_FALSE(shows(shown, "lbTitle label \"恭喜\"")) << shown;
    nextRunnerPays(alipay);
}

// A free sign-up is with the server: its join button takes no taps. The runner goes back to the
// list; once accepted, the sign-up is told there, and the activity opened again before the list
// is read anew reads signed up.
TEST_F(ActivityPaymentSimTest, AFreeSignUpAcceptedAfterTheRunnerLeftCounts) {
    server().reply("getActivityList",
                   FakeReply::xml("<rs><item><rt>0</rt><acitivity>钱塘江健走</acitivity><acitivityId>F3"
                                  "</acitivityId><realPrice>0</realPrice><applyAble>1</applyAble><isOver>0"
                                  "</isOver><state>0</state><url>" +
                                  server().baseUrl() + "/activity/A7</url></item></rs>"));
    server().reply("applyFreeActivity", FakeReply::xml("<rs><rt>0</rt></rs>"));
    const std::string sent =
        run(std::string(loginScript) +
            "tab 2\nwait 1\nrow tableView 0\nwait 1\nnet hold applyFreeActivity\n"
            "tap btnJoin\ntap btnOK\ntype txPhone 13800138000\ntap btnOK\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(sent, "btnJoin button \"我要报名\" [disabled, covered by loadbackView]")) << sent;
    EXPECT_NE(refusalOf("tap btnJoin").find("btnJoin is disabled"), std::string::npos);

    // The list asks for its rows again when it comes back; their answer is slow to come.
    const std::string told =
        run("net hold getActivityList\nback\nwait 1\nnet release applyFreeActivity\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(told, "screen ActivityViewController")) << told;
    EXPECT_TRUE(shows(told, "lbText label \"报名成功\"")) << told;
    const std::string again = run("tap btnOK\nrow tableView 0\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(again, "btnJoin button \"已经报名\" [ignores touches]")) << again;
    EXPECT_EQ(orders("applyFreeActivity"), 1u);
}

// Refused after the runner went back to the list, a free sign-up is told there.
TEST_F(ActivityPaymentSimTest, AFreeSignUpRefusedAfterTheRunnerLeftIsToldInFront) {
    server().reply("getActivityList",
                   FakeReply::xml("<rs><item><rt>0</rt><acitivity>钱塘江健走</acitivity><acitivityId>F3"
                                  "</acitivityId><realPrice>0</realPrice><applyAble>1</applyAble><isOver>0"
                                  "</isOver><state>0</state><url>" +
                                  server().baseUrl() + "/activity/A7</url></item></rs>"));
    server().reply("applyFreeActivity", FakeReply::xml("<rs><rt>5</rt></rs>"));
    run(std::string(loginScript) +
        "tab 2\nwait 1\nrow tableView 0\nwait 1\nnet hold applyFreeActivity\n"
        "tap btnJoin\ntap btnOK\ntype txPhone 1380013\ntap btnOK\nwait 1\n"
        "back\nwait 1\nnet release applyFreeActivity\nwait 0\n");
    EXPECT_EQ(ZQShowMessage::toastTexts(), std::vector<std::string>{"手机号码有误，请重新输入。"});
    const std::string shown = run("screen\n");
    EXPECT_TRUE(shows(shown, "screen ActivityViewController")) << shown;
}

// Refused after the runner left the form, an order is told over the screen in front.
TEST_F(ActivityPaymentSimTest, AnOrderRefusedAfterTheRunnerLeftIsToldInFront) {
    server().reply("addAliPayOrder", FakeReply::xml("<rs><rt>5</rt></rs>"));
    run(std::string(loginScript) + filledFormScript +
        "net hold addAliPayOrder\ntap btnPay\nwait 1\nback\nwait 1\nback\nwait 1\n"
        "net release addAliPayOrder\nwait 0\n");
    EXPECT_EQ(ZQShowMessage::toastTexts(),
              std::vector<std::string>{"您已经报名参加了该活动,请不要重复报名。"});
    const std::string shown = run("screen\n");
    EXPECT_TRUE(shows(shown, "screen ActivityViewController")) << shown;
}

TEST_F(ActivityPaymentSimTest, AnOrderAnsweredAfterTheUserLeftTheFormIsPaidAndTheActivityShownJoined) {
    server().reply("addAliPayOrder", FakeReply::stall());
    run(std::string(loginScript) + filledFormScript + "tap btnPay\n");
    ASSERT_TRUE(server().waitForCommands("addAliPayOrder", 1, Device::ioBoundSeconds));
    run("back\nwait 0\n");
    server().answerStalled("addAliPayOrder", 0,
                           FakeReply::xml("<rs><rt>0</rt><outTradeSn>T100</outTradeSn></rs>"));

    const std::string paid = run("wait 1\npay alipay 9000\nwait 1\nscreen\n");
    EXPECT_NE(paid.find("\"恭喜\""), std::string::npos) << paid;
    EXPECT_NE(paid.find("\"报名成功\""), std::string::npos) << paid;
    const std::string shown = run("tap btnOK\nwait 1\nscreen\n");
    EXPECT_NE(shown.find("screen JoinActivityViewController"), std::string::npos) << shown;
    EXPECT_NE(shown.find("btnJoin button \"已经报名\""), std::string::npos) << shown;
    EXPECT_EQ(shown.find("我要报名"), std::string::npos) << shown;
}

// A coupon the server accepts without a usable value takes nothing off: the runner is told it is
// refused, may try another code, and the order asks Alipay for the price.
TEST_F(ActivityPaymentSimTest, ACouponValuedBelowZeroIsRefusedAndAlipayAsksThePrice) {
    server().reply("checkCoupon", FakeReply::xml("<rs><rt>0</rt><couponValue>-10</couponValue>"
                                                 "<couponDesc>满减券</couponDesc></rs>"));
    server().reply("addAliPayOrder", FakeReply::xml("<rs><rt>0</rt><outTradeSn>T100</outTradeSn></rs>"));
    std::string shown = run(std::string(loginScript) + filledFormScript +
                            "row tableView 5\ntype text VTODD\ntap btn\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(shown, "lbTitle label \"失败\"")) << shown;
    EXPECT_TRUE(shows(shown, "lbText label \"验证失败\"")) << shown;
    EXPECT_EQ(shown.find("已经验证"), std::string::npos) << shown;

    shown = run("tap btnOK\nscreen\n");
    EXPECT_TRUE(shows(shown, "screen SetSlefInfoViewController")) << shown;
    EXPECT_TRUE(shows(shown, "btn button \"保存\"")) << shown;
    shown = run("back\nwait 1\nscreen\ntap btnPay\nwait 1\nclients\n");
    EXPECT_NE(shown.find("lbTotalPrice label \"99.0 元\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("total_fee=\\\"99.00\\\""), std::string::npos) << shown;
    EXPECT_EQ(shown.find("109"), std::string::npos) << shown;
}

// My activities, whose first load failed, are asked again by a pull down, as the lists that come
// whole are.
TEST_F(ActivityPaymentSimTest, MyActivitiesAreAskedAgainByAPullAfterAFailedLoad) {
    server().reply("getActivityListByUserId", FakeReply::close());
    std::string shown = run(std::string(loginScript) + "tab 3\nwait 1\nrow tableView 2 1\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(shown, "screen MyActivityViewController")) << shown;
    EXPECT_EQ(shown.find("城市夜跑"), std::string::npos) << shown;

    server().reply(
        "getActivityListByUserId",
        FakeReply::xml("<rs><item><rt>0</rt><activityName>城市夜跑</activityName><attend>1</attend>"
                       "</item></rs>"));
    shown = run("pull tableView down\nwait 1\nscreen\n");
    EXPECT_NE(shown.find("城市夜跑"), std::string::npos) << shown;
    EXPECT_EQ(server().commands("getActivityListByUserId").size(), 2u);
}

}  // namespace
