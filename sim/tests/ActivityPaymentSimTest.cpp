#include <gtest/gtest.h>

#include <string>

#include "ScriptedPhone.h"
#include "kit/foundation/Settings.h"

namespace {

// Waits bound real I/O, not the phone's time: a busy machine may take a while.

// The sign-up form of the first activity, filled in by hand, Alipay chosen.
const char* const filledFormScript =
    "tab 2\nwait 1\n"
    "row tableView 0\nwait 1\n"
    "tap btnJoin\nwait 1\n"
    "row tableView 2\ntype text 13800138000\ntap btn\nwait 1\n"
    "row tableView 3\ntype text 张晨\ntap btn\nwait 1\n"
    "row tableView 4\ntype text 330102199001011234\ntap btn\nwait 1\n"
    "row tableView 6\ntype text 张晓\ntap btn\nwait 1\n"
    "row tableView 7\ntype text 13900139000\ntap btn\nwait 1\n"
    "row tableView 8\n";

class ActivityPaymentSimTest : public ::testing::Test, protected ScriptedPhone {
  protected:
    void SetUp() override {
        // The merchant of the bundled settings, so that orders are signed.
        kit::Settings bundled;
        ASSERT_TRUE(bundled.loadDefaults());
        for (const char* key : {"alipay.partner", "alipay.sellerId", "alipay.privateKey", "alipay.notifyHost",
                                "alipay.showUrl"}) {
            kit::Settings::shared().set(key, bundled.value(key));
        }
        server().reply("phoneLogin", FakeReply::xml("<rs><rt>0</rt><userId>1001</userId><userName>晨跑者"
                                                    "</userName></rs>"));
        server().reply(
            "getActivityList",
            FakeReply::xml("<rs><item><rt>0</rt><acitivity>城市夜跑</acitivity><acitivityId>A7"
                           "</acitivityId><realPrice>99</realPrice><applyAble>1</applyAble><isOver>0"
                           "</isOver><state>0</state><url>" +
                           server().baseUrl() + "/activity/A7</url></item></rs>"));
        server().page("/activity/A7", "<html>城市夜跑</html>");
    }

    FakeServer& server() { return device.server(); }
};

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

TEST_F(ActivityPaymentSimTest, ACouponValuedBelowZeroAsksAlipayForNoMoreThanThePrice) {
    server().reply("checkCoupon", FakeReply::xml("<rs><rt>0</rt><couponValue>-10</couponValue>"
                                                 "<couponDesc>满减券</couponDesc></rs>"));
    server().reply("addAliPayOrder", FakeReply::xml("<rs><rt>0</rt><outTradeSn>T100</outTradeSn></rs>"));
    const std::string shown =
        run(std::string(loginScript) + filledFormScript +
            "row tableView 5\ntype text VTODD\ntap btn\nwait 1\ntap btnOK\nwait 1\nscreen\n"
            "tap btnPay\nwait 1\nclients\n");
    EXPECT_NE(shown.find("lbTotalPrice label \"99.0 元\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("total_fee=\\\"99.00\\\""), std::string::npos) << shown;
    EXPECT_EQ(shown.find("109"), std::string::npos) << shown;
}

}  // namespace
