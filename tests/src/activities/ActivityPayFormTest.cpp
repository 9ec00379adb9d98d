/*
 * Drives the sign-up and payment form of an activity with simulated taps and typing, while a fake
 * server answers its commands. A test opens the form as the window's root, fills fields on screens
 * pushed over it, picks a payment channel and taps pay, then compares rows, totals, dialogs,
 * toasts and the commands the server received. The server's reply has to be set before the tap
 * that sends the command. A stalled reply holds a request open, so that a test can act before the
 * answer arrives. Parameterised suites repeat one flow for missing fields, refused coupons and
 * refused orders.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "activities/ActivityPayViewController.h"
#include "activities/JoinSetTableViewCell.h"
#include "activities/SetSlefInfoViewController.h"
#include "kit/clients/AlipayClient.h"
#include "kit/clients/WeChatClient.h"
#include "tests/src/activities/ActivityFixture.h"
#include "tests/support/UnusableCodeReply.h"

namespace {

// Row indexes in the table's section 0, below the title row 0 and the price row 1. The fixture's
// fillParticipant writes the same indexes as plain numbers, so a change of row order has to be
// made in both places.
enum { phoneRow = 2, nameRow = 3, idRow = 4, couponRow = 5, emergencyNameRow = 6, emergencyPhoneRow = 7 };
// WeChat comes last, so the table shrinks from ten rows to nine without it and the Alipay row
// keeps its index.
enum { alipayRow = 8, weChatRow = 9 };

// Eighteen characters, the length the identity field asks for. It has to equal the number
// fillParticipant types, since the order's idCardNumber is compared with it.
const char* idNumber = "110101199003071234";

// The helpers act on whatever screen is on top, so the form itself must be on top before a field
// is opened.
class ActivityPayForm : public ActivityFixture {
  protected:
    // The activity is set in the prepare callback, which show runs before the form becomes the
    // window's root, so the form already has its activity when it is first displayed.
    std::shared_ptr<ActivityPayViewController> openForm(const std::string& price = "99") {
        auto info = activity(price);
        return show<ActivityPayViewController>(
            "ActivityPayViewController", [&](ActivityPayViewController& form) { form.activityInfo = info; });
    }
    // Gives null if the tap did not bring up a field screen. The pointer does not own the screen,
    // so it must not be used after the user has gone back.
    SetSlefInfoViewController* openField(int row) {
        EXPECT_TRUE(ui().selectRow("tableView", row));
        return dynamic_cast<SetSlefInfoViewController*>(device.topScreen());
    }
    // For fields that close themselves on save: the form must be on top again afterwards. A failed
    // ASSERT here ends this helper but not the test that called it.
    void enterField(int row, const std::string& text) {
        ASSERT_NE(openField(row), nullptr);
        ASSERT_TRUE(ui().type("text", text));
        ASSERT_TRUE(ui().tap("btn"));
        ASSERT_TRUE(dynamic_cast<ActivityPayViewController*>(device.topScreen())) << "row " << row;
    }
    // Asks the table anew on each call, so tests call it again after a change instead of keeping a
    // cell. A cell of another class makes the reference cast throw std::bad_cast.
    static JoinSetTableViewCell& row(ActivityPayViewController& form, int index) {
        return dynamic_cast<JoinSetTableViewCell&>(
            *form.tableView->cellForRowAtIndexPath(kit::IndexPath::forRow(index, 0)));
    }
    static std::string buttonTitle(ActivityPayViewController& form, int index) {
        return row(form, index).btn->currentTitle();
    }
    // Accepts the coupon "VIP" worth 20.
    void acceptCoupon() {
        // The reply is in place before the button sends the check.
        server().reply(
            "checkCoupon",
            FakeReply::xml(reply("<rt>0</rt><couponValue>20</couponValue><couponDesc>满减券</couponDesc>")));
        enterFieldWithoutReturn(couponRow, "VIP");
        // Saving a coupon just starts the check. The dialog appears once the server has answered,
        // and OK on it leads back to the form.
        ASSERT_TRUE(waitForDialog());
        ASSERT_TRUE(ui().tap("btnOK"));
    }
    // Like enterField, but without expecting the form afterwards: the coupon screen stays on top
    // while its check runs and after a refusal.
    void enterFieldWithoutReturn(int row, const std::string& text) {
        ASSERT_NE(openField(row), nullptr);
        ASSERT_TRUE(ui().type("text", text));
        ASSERT_TRUE(ui().tap("btn"));
    }
    // Uses dialogShown and does not wait, because the form's own checks must put up their dialog
    // during the tap, with no server involved. The pair holds the title, then the text.
    std::pair<std::string, std::string> payAndReadDialog() {
        EXPECT_TRUE(ui().tap("btnPay"));
        EXPECT_TRUE(dialogShown());
        return dialogTexts();
    }
};

TEST_F(ActivityPayForm, StartsWithTheActivitysPriceAndEmptyFields) {
    auto form = openForm();
    EXPECT_EQ(form->lbPrice->text(), "99");
    EXPECT_EQ(form->lbCouponPrice->text(), "0");
    // The price label repeats the activity's text, 99, while the total is a computed number shown
    // with one decimal and the unit.
    EXPECT_EQ(form->lbTotalPrice->text(), "99.0 元");
    // Title, price, six fields and two payment channels.
    EXPECT_EQ(form->tableView->totalRows(), 10);
    EXPECT_EQ(row(*form, 0).title->text(), "城市夜跑");
    EXPECT_TRUE(row(*form, 0).topView->hidden);
    EXPECT_EQ(row(*form, 1).title->text(), "¥ 99 元");
    EXPECT_TRUE(row(*form, 1).btn->hidden);
    const std::pair<int, const char*> empty[] = {{phoneRow, "+请输手机号"},
                                                 {nameRow, "+请输入姓名"},
                                                 {idRow, "+请输入身份证号码"},
                                                 {couponRow, "+请输入优惠码"},
                                                 {emergencyNameRow, "+请输紧急联系人姓名"},
                                                 {emergencyPhoneRow, "+请输紧急联系人手机号"}};
    for (const auto& [index, title] : empty) {
        EXPECT_EQ(buttonTitle(*form, index), title);
        EXPECT_TRUE(row(*form, index).title2->hidden) << index;
    }
    // An empty phone row shows its t1 view and an empty identity row hides it. Once a phone number
    // is stored, that view goes away too.
    EXPECT_FALSE(row(*form, phoneRow).t1->hidden);
    EXPECT_TRUE(row(*form, idRow).t1->hidden);
    // No channel is marked at the start, so the user has to choose one before paying.
    auto* alipay = inRow<kit::ImageView>(*form->tableView, 0, alipayRow, "imgVOption");
    EXPECT_EQ(alipay->image()->name(), "cellSelectNo");
}

TEST_F(ActivityPayForm, WithoutAUsableWeChatOnlyAlipayIsOffered) {
    // Set before the form opens, so that its first load of the table already leaves the WeChat row
    // out.
    kit::WeChatClient::shared().setInstalled(false);
    auto form = openForm();
    EXPECT_EQ(form->tableView->totalRows(), 9);
    // Installed again, so that missing API support is the one reason left for the ninth row being
    // the last.
    kit::WeChatClient::shared().setInstalled(true);
    kit::WeChatClient::shared().setApiSupported(false);
    // The open form takes up the changed client state when its table reloads.
    form->tableView->reloadData();
    EXPECT_EQ(form->tableView->totalRows(), 9);
    EXPECT_TRUE(toastShown("微信API包版本低"));
}

TEST_F(ActivityPayForm, ChoosingAChannelMovesOnlyTheMarks) {
    auto form = openForm();
    ASSERT_TRUE(ui().selectRow("tableView", weChatRow));
    EXPECT_EQ(form->payType, ActivityPayViewController::weChatPayType);
    // The marks are read back from the table after each choice: one channel gets its mark and the
    // other loses it.
    EXPECT_EQ(inRow<kit::ImageView>(*form->tableView, 0, weChatRow, "imgVOption")->image()->name(),
              "cellSelectYes");
    EXPECT_EQ(inRow<kit::ImageView>(*form->tableView, 0, alipayRow, "imgVOption")->image()->name(),
              "cellSelectNo");
    ASSERT_TRUE(ui().selectRow("tableView", alipayRow));
    EXPECT_EQ(inRow<kit::ImageView>(*form->tableView, 0, alipayRow, "imgVOption")->image()->name(),
              "cellSelectYes");
    EXPECT_EQ(inRow<kit::ImageView>(*form->tableView, 0, weChatRow, "imgVOption")->image()->name(),
              "cellSelectNo");
    // A channel is not a participant field: choosing one changes payType but creates no
    // orderOptionInfo.
    EXPECT_EQ(form->orderOptionInfo, nullptr);
    EXPECT_EQ(form->payOption, 0);
}

TEST_F(ActivityPayForm, EachFieldIsTypedOnItsOwnScreenAndShownInItsRow) {
    auto form = openForm();
    SetSlefInfoViewController* field = openField(phoneRow);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->tit->text(), "输入手机号码");
    EXPECT_EQ(field->massage->text(), "为赠送保险,我们需要您的手机号码");
    // The eleventh character completes the number and closes the keyboard.
    ASSERT_TRUE(ui().type("text", "1380013800099"));
    // Thirteen characters go in and eleven stay: the trailing 99 is dropped.
    EXPECT_EQ(field->text->text(), "13800138000");
    EXPECT_FALSE(field->text->isFirstResponder());
    ASSERT_TRUE(ui().tap("btn"));
    ASSERT_EQ(device.topScreen(), form.get());
    EXPECT_EQ(buttonTitle(*form, phoneRow), "+更改手机号");
    EXPECT_FALSE(row(*form, phoneRow).title2->hidden);
    EXPECT_EQ(row(*form, phoneRow).title2->text(), "13800138000");
    EXPECT_TRUE(row(*form, phoneRow).t1->hidden);
    // orderOptionInfo is null until a first value is stored. Its payOption then names the field
    // that was saved.
    EXPECT_EQ(form->orderOptionInfo->payOption, OrderOptionInfo::phoneOption);

    // A second field goes into the same info and leaves the other rows as they were.
    enterField(idRow, idNumber);
    EXPECT_EQ(row(*form, idRow).title2->text(), idNumber);
    // The emergency rows follow only their own fields.
    EXPECT_EQ(buttonTitle(*form, emergencyNameRow), "+请输紧急联系人姓名");
    EXPECT_EQ(buttonTitle(*form, emergencyPhoneRow), "+请输紧急联系人手机号");
    enterField(emergencyNameRow, "李四");
    EXPECT_EQ(buttonTitle(*form, emergencyNameRow), "+更改紧急联系人姓名");
    EXPECT_EQ(buttonTitle(*form, emergencyPhoneRow), "+请输紧急联系人手机号");
    // Both values are read from the one info object, so saving a later field must not replace what
    // earlier ones stored.
    EXPECT_EQ(form->orderOptionInfo->emergencyName, "李四");
    EXPECT_EQ(form->orderOptionInfo->idNumber, idNumber);
}

TEST_F(ActivityPayForm, AnIdentityNumberNeedsEighteenCharacters) {
    openForm();
    SetSlefInfoViewController* field = openField(idRow);
    ASSERT_NE(field, nullptr);
    // Seventeen characters are one short, so the button shows a toast and the field screen stays.
    ASSERT_TRUE(ui().type("text", std::string(idNumber).substr(0, 17)));
    ASSERT_TRUE(ui().tap("btn"));
    EXPECT_TRUE(toastShown("身份证位数不对"));
    EXPECT_EQ(device.topScreen(), field);
    // Typing adds to the text already there: 17 characters and two more would make 19, but the
    // field stops at 18, keeps one 9 and closes the keyboard.
    ASSERT_TRUE(ui().type("text", "99"));
    EXPECT_EQ(field->text->text(), std::string(idNumber).substr(0, 17) + "9");
    EXPECT_FALSE(field->text->isFirstResponder());
}

TEST_F(ActivityPayForm, AnEmptyFieldOrBackStoresNothing) {
    auto form = openForm();
    ASSERT_NE(openField(nameRow), nullptr);
    // Nothing typed, then blanks only (an ideographic space among them): neither is a name.
    for (const char* typed : {"", " \u3000\t"}) {
        ASSERT_TRUE(ui().type("text", typed));
        ASSERT_TRUE(ui().tap("btn"));
        ASSERT_TRUE(dialogShown()) << typed;
        EXPECT_EQ(dialogTexts(), std::make_pair(std::string("提示"), std::string("请填写正确信息")));
        ASSERT_TRUE(ui().tap("btnOK"));
    }
    ASSERT_TRUE(ui().tap("backBtn"));
    ASSERT_EQ(device.topScreen(), form.get());
    // Opening a field and being refused must not create the info, because the form reads a null
    // info as nothing filled in.
    EXPECT_EQ(form->orderOptionInfo, nullptr);
    ASSERT_NE(openField(nameRow), nullptr);
    // A valid name is typed but left with the back button: the save button is what stores a value,
    // so this one is dropped.
    ASSERT_TRUE(ui().type("text", "张三"));
    ASSERT_TRUE(ui().tap("backBtn"));
    EXPECT_EQ(device.topScreen(), form.get());
    EXPECT_EQ(form->orderOptionInfo, nullptr);
    EXPECT_EQ(buttonTitle(*form, nameRow), "+请输入姓名");
}

TEST_F(ActivityPayForm, PayingChecksTheFormFirst) {
    auto form = openForm();
    // With no field saved there is no info at all, which gives this general message and not a
    // request for one particular field.
    EXPECT_EQ(payAndReadDialog(), std::make_pair(std::string("提示"), std::string("请填写订单资料")));
    ASSERT_TRUE(ui().tap("btnOK"));
    fillParticipant();
    // The participant is complete now, so the missing channel is what stops the payment.
    EXPECT_EQ(payAndReadDialog(), std::make_pair(std::string("提示"), std::string("请选择支付方式")));
    ASSERT_TRUE(ui().tap("btnOK"));
    // Gives an order sent by mistake time to reach the server. Without it the empty list below
    // could pass too early.
    settle();
    EXPECT_TRUE(server().commands("addAliPayOrder").empty());
}

// The rows to fill, in the order they are typed, and the dialog text expected for the first gap.
struct MissingField {
    std::vector<int> filledRows;
    const char* text;
};

class MissingFields : public ActivityPayForm, public ::testing::WithParamInterface<MissingField> {};

// Whichever row was opened last, the first participant field missing is asked for.
TEST_P(MissingFields, AreAskedForBeforeAnyOrder) {
    // A valid text for each participant row, so that a row left out is the one reason for the
    // refusal.
    const std::map<int, const char*> texts = {{phoneRow, "13800138000"},
                                              {nameRow, "张三"},
                                              {idRow, idNumber},
                                              {emergencyNameRow, "李四"},
                                              {emergencyPhoneRow, "13900139000"}};
    auto form = openForm();
    for (int filled : GetParam().filledRows) {
        enterField(filled, texts.at(filled));
    }
    // A channel is chosen so that its own check cannot be what stops the payment. It is WeChat,
    // hence addWxOrder below.
    ASSERT_TRUE(ui().selectRow("tableView", weChatRow));
    EXPECT_EQ(payAndReadDialog(), std::make_pair(std::string("提示"), std::string(GetParam().text)));
    settle();
    EXPECT_TRUE(server().commands("addWxOrder").empty());
}

// Gaps are asked for in the order phone, name, identity number, emergency name, emergency phone.
// In the second case the name and the emergency phone are both missing, and the name is asked for.
// Filling orders differ too: the third case types the emergency phone before the emergency name.
INSTANTIATE_TEST_SUITE_P(
    Forms, MissingFields,
    ::testing::Values(
        MissingField{{emergencyPhoneRow}, "为赠送保险,请输入手机号码"},
        MissingField{{phoneRow, idRow, emergencyNameRow}, "为赠送保险,请留下您的姓名"},
        MissingField{{phoneRow, nameRow, emergencyPhoneRow, emergencyNameRow}, "为赠送保险,请输入身份证号码"},
        MissingField{{phoneRow, nameRow, idRow, emergencyPhoneRow}, "为赠送保险,请留下紧急联系人姓名"},
        MissingField{{phoneRow, nameRow, idRow, emergencyNameRow}, "为赠送保险,请留下紧急联系人电话号码"}));

// The field screen never hands back a short identity number, but the form does not rely on it.
TEST_F(ActivityPayForm, AnIdentityNumberOfAnotherLengthIsAskedForAgain) {
    auto form = openForm();
    fillParticipant();
    // Fourteen characters replace the valid number saved just before. The value goes straight to
    // the form's callback, since the field screen would refuse it, and the form answers as if the
    // number were missing.
    form->setSelfInfoDidFinishedWithText("11010119900307", OrderOptionInfo::idNumberOption);
    ASSERT_TRUE(ui().selectRow("tableView", alipayRow));
    EXPECT_EQ(payAndReadDialog(),
              std::make_pair(std::string("提示"), std::string("为赠送保险,请输入身份证号码")));
    settle();
    EXPECT_TRUE(server().commands("addAliPayOrder").empty());
}

TEST_F(ActivityPayForm, AnAcceptedCouponLowersTheTotalUntilTheOrderRefusesIt) {
    auto form = openForm();
    fillParticipant();
    acceptCoupon();
    ReceivedCommand check = awaitCommand("checkCoupon");
    // The whole set of fields is compared, so an extra or missing one fails the test as well.
    EXPECT_EQ(check.fields, (Fields{{"activityId", "A7"}, {"userId", "12"}, {"couponCode", "VIP"}}));
    ASSERT_EQ(device.topScreen(), form.get());
    EXPECT_EQ(form->lbCouponPrice->text(), "20");
    // 99 less the coupon's 20.
    EXPECT_EQ(form->lbTotalPrice->text(), "79.0 元");
    EXPECT_TRUE(row(*form, couponRow).btn->hidden);
    EXPECT_EQ(row(*form, couponRow).title->text(), "VIP");
    // The row shows the server's couponDesc, followed by the unit, and not the coupon's value.
    EXPECT_EQ(row(*form, couponRow).title2->text(), "满减券 元");

    // For an order, code 7 means that the coupon no longer holds.
    server().reply("addAliPayOrder", FakeReply::xml(reply("<rt>7</rt>")));
    ASSERT_TRUE(ui().selectRow("tableView", alipayRow));
    ASSERT_TRUE(ui().tap("btnPay"));
    // Read straight after the tap, while the order is still waiting for its answer.
    EXPECT_FALSE(form->showLoad->loadImage()->hidden);
    ReceivedCommand order = awaitCommand("addAliPayOrder");
    EXPECT_EQ(order.fields, (Fields{{"idCardNumber", idNumber},
                                    {"couponCode", "VIP"},
                                    {"activityId", "A7"},
                                    {"userId", "12"},
                                    {"phone", "13800138000"},
                                    {"realName", "张三"},
                                    {"linkManName", "李四"},
                                    {"linkManPhone", "13900139000"}}));
    ASSERT_TRUE(waitForDialog());
    EXPECT_EQ(dialogTexts(), std::make_pair(std::string("提示"), std::string("优惠券码已经无效。")));
    EXPECT_TRUE(form->showLoad->loadImage()->hidden);
    // The refusal takes the coupon out entirely: the row offers its button again, the reduction is
    // 0, the total is back at 99.0 and the stored code is empty. Otherwise the next attempt would
    // send the refused code again.
    EXPECT_EQ(buttonTitle(*form, couponRow), "+请输入优惠码");
    EXPECT_FALSE(row(*form, couponRow).btn->hidden);
    EXPECT_EQ(form->lbCouponPrice->text(), "0");
    EXPECT_EQ(form->lbTotalPrice->text(), "99.0 元");
    EXPECT_EQ(form->orderOptionInfo->code, "");
}

// A coupon accepted while the order ran is not the one the order's answer refuses.
TEST_F(ActivityPayForm, AnOrderRefusingItsCouponKeepsACouponAcceptedSince) {
    auto form = openForm();
    fillParticipant();
    acceptCoupon();
    // Holds the order open, so that a second coupon can be accepted before its answer comes.
    server().reply("addAliPayOrder", FakeReply::stall());
    ASSERT_TRUE(ui().selectRow("tableView", alipayRow));
    ASSERT_TRUE(ui().tap("btnPay"));
    awaitCommand("addAliPayOrder");
    server().reply(
        "checkCoupon",
        FakeReply::xml(reply("<rt>0</rt><couponValue>30</couponValue><couponDesc>新券</couponDesc>")));
    // The coupon row can be opened again while an order runs, and the new code takes the place of
    // the old one.
    enterFieldWithoutReturn(couponRow, "NEW");
    ASSERT_TRUE(waitForDialog());
    ASSERT_TRUE(ui().tap("btnOK"));
    ASSERT_EQ(device.topScreen(), form.get());
    // Answers the first held order, which was sent with VIP while the form now holds NEW.
    server().answerStalled("addAliPayOrder", 0, FakeReply::xml(reply("<rt>7</rt>")));
    ASSERT_TRUE(waitForDialog());
    EXPECT_EQ(dialogTexts(), std::make_pair(std::string("提示"), std::string("优惠券码已经无效。")));
    EXPECT_EQ(row(*form, couponRow).title->text(), "NEW");
    // 99 less 30. Had the late refusal cleared the coupon, the total would be 99.0. The user is
    // still told that the order failed.
    EXPECT_EQ(form->lbTotalPrice->text(), "69.0 元");
    EXPECT_EQ(form->orderOptionInfo->code, "NEW");
}

TEST_F(ActivityPayForm, ACheckedCouponClosesItsSaveButton) {
    openForm();
    // This reply has no couponDesc, and the coupon is accepted all the same.
    server().reply("checkCoupon", FakeReply::xml(reply("<rt>0</rt><couponValue>5</couponValue>")));
    enterFieldWithoutReturn(couponRow, "C1");
    ASSERT_TRUE(waitForDialog());
    EXPECT_EQ(dialogTexts(), std::make_pair(std::string("成功"), std::string("验证成功")));
    auto* field = dynamic_cast<SetSlefInfoViewController*>(device.topScreen());
    ASSERT_NE(field, nullptr);
    // The button shows that the code was checked and takes no more touches, so the same code
    // cannot be sent twice from this screen.
    EXPECT_EQ(field->btn->currentTitle(), "已经验证");
    EXPECT_FALSE(field->btn->userInteractionEnabled);
}

// The coupon counts once the server accepted it: 取消 on the dialog that says so only closes it.
TEST_F(ActivityPayForm, AnAcceptedCouponCountsWhenItsDialogIsCancelled) {
    auto form = openForm();
    server().reply(
        "checkCoupon",
        FakeReply::xml(reply("<rt>0</rt><couponValue>20</couponValue><couponDesc>满减券</couponDesc>")));
    enterFieldWithoutReturn(couponRow, "VIP");
    ASSERT_TRUE(waitForDialog());
    auto* field = device.topScreen();
    ASSERT_TRUE(ui().tap("cancelBtn"));
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(device.topScreen(), field);
    // The form behind the field screen has taken the coupon already, 99 less 20, although OK was
    // not tapped.
    EXPECT_EQ(form->lbTotalPrice->text(), "79.0 元");
    ASSERT_TRUE(form->orderOptionInfo);
    EXPECT_EQ(form->orderOptionInfo->code, "VIP");
    ASSERT_TRUE(ui().tap("backBtn"));
    EXPECT_EQ(row(*form, couponRow).title->text(), "VIP");
}

TEST_F(ActivityPayForm, ACodeEditedWhileItsCheckRunsKeepsTheCodeThatWasChecked) {
    auto form = openForm();
    fillParticipant();
    // Keeps the check open long enough to edit the code.
    server().reply("checkCoupon", FakeReply::stall());
    enterFieldWithoutReturn(couponRow, "VIP");
    ASSERT_TRUE(server().waitForCommands("checkCoupon"));
    ASSERT_TRUE(ui().type("text", "VIP2"));
    // Set before the held request is released, so that the request is answered with this
    // acceptance.
    server().reply(
        "checkCoupon",
        FakeReply::xml(reply("<rt>0</rt><couponValue>20</couponValue><couponDesc>满减券</couponDesc>")));
    server().releaseStalled();
    ASSERT_TRUE(waitForDialog());
    ASSERT_TRUE(ui().tap("btnOK"));
    ASSERT_EQ(device.topScreen(), form.get());
    EXPECT_EQ(row(*form, couponRow).title->text(), "VIP");

    server().reply("addAliPayOrder", FakeReply::xml(reply("<rt>7</rt>")));
    ASSERT_TRUE(ui().selectRow("tableView", alipayRow));
    ASSERT_TRUE(ui().tap("btnPay"));
    // The order has to carry the code the server accepted and not the text edited afterwards.
    EXPECT_EQ(awaitCommand("addAliPayOrder").field("couponCode"), "VIP");
}

struct CouponRefusal {
    FakeReply reply;
    const char* title;
    const char* text;
};

// Builds a refusal that still carries a couponValue of 20. A total that stays at 99.0 then shows
// that the code decides and not the presence of a value.
CouponRefusal couponRefusalWithCode(const std::string& rt, const char* title, const char* text) {
    return {FakeReply::xml("<rs><rt>" + rt + "</rt><couponValue>20</couponValue></rs>"), title, text};
}

class CouponRefusals : public ActivityPayForm, public ::testing::WithParamInterface<CouponRefusal> {};

TEST_P(CouponRefusals, AreToldOnTheFieldScreen) {
    auto form = openForm();
    server().reply("checkCoupon", GetParam().reply);
    enterFieldWithoutReturn(couponRow, "BAD");
    ASSERT_TRUE(waitForDialog());
    EXPECT_EQ(dialogTexts(), std::make_pair(std::string(GetParam().title), std::string(GetParam().text)));
    ASSERT_TRUE(ui().tap("btnOK"));
    // OK on a refusal leaves the user on the field screen with a working button, ready for another
    // code. After an acceptance it returns to the form.
    auto* field = dynamic_cast<SetSlefInfoViewController*>(device.topScreen());
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->btn->userInteractionEnabled);
    EXPECT_EQ(form->Id2, "");
    EXPECT_EQ(form->lbTotalPrice->text(), "99.0 元");
}

// Code 1 gives the general message, while 4, 7 and 8 share a title and have a reason each.
// UnusableCodeReply appends its own cases to these four.
INSTANTIATE_TEST_SUITE_P(
    Replies, CouponRefusals,
    ::testing::ValuesIn(UnusableCodeReply::appendedTo(
        std::vector<CouponRefusal>{
            couponRefusalWithCode("1", "失败", "验证失败"),
            couponRefusalWithCode("4", "验证失败", "你使用的优惠券不属于本次活动，请换一个试试。"),
            couponRefusalWithCode("7", "验证失败", "你使用的优惠券不还未到使用日期，请换一个试试。"),
            couponRefusalWithCode("8", "验证失败", "你使用的优惠券已经过期，请换一个试试。")},
        // A reply without a usable code is the first refusal.
        [](const UnusableCodeReply& unusable) {
            return CouponRefusal{unusable.reply, "失败", "验证失败"};
        })));

// The user goes back from the coupon screen while its check runs: whether it is then answered or
// times out, nothing is shown and the form keeps its price.
class CouponCheckAfterLeaving : public ActivityPayForm, public ::testing::WithParamInterface<bool> {};

// The parameter chooses how the abandoned check ends: true for an accepting answer, false for a
// timeout.
TEST_P(CouponCheckAfterLeaving, ChangesNothing) {
    const bool answered = GetParam();
    auto form = openForm();
    server().reply("checkCoupon", FakeReply::stall());
    enterFieldWithoutReturn(couponRow, "VIP");
    ASSERT_TRUE(server().waitForCommands("checkCoupon"));
    // A weak pointer, so that the test itself does not keep the screen alive.
    std::weak_ptr<kit::ViewController> field = device.topScreen()->shared_from_this();
    ASSERT_TRUE(ui().tap("backBtn"));
    ASSERT_EQ(device.topScreen(), form.get());
    // Going back destroys the screen although its check is still running, so the pending request
    // must not own it.
    EXPECT_TRUE(field.expired());
    if (answered) {
        // An acceptance is the answer that would change the total to 79.0 if it still reached the
        // form.
        server().answerStalled(
            "checkCoupon", 0,
            FakeReply::xml(reply("<rt>0</rt><couponValue>20</couponValue><couponDesc>满减券</couponDesc>")));
        settle();
    } else {
        // Moves the clock just past the default request time, so the pending check has run out.
        device.advance(UseUrlConnect::defaultRequestTime + 1);
    }
    EXPECT_FALSE(dialogShown());
    // Not even the timeout may show a toast, as the user has left the screen it belongs to.
    EXPECT_TRUE(ZQShowMessage::toastTexts().empty());
    EXPECT_EQ(form->Id2, "");
    EXPECT_EQ(form->lbTotalPrice->text(), "99.0 元");
}

INSTANTIATE_TEST_SUITE_P(Endings, CouponCheckAfterLeaving, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Gives the two cases readable names in place of their indexes.
                             return std::string(info.param ? "Answered" : "TimedOut");
                         });

TEST_F(ActivityPayForm, AFailedCouponCheckKeepsTheFieldScreen) {
    openForm();
    // The connection is closed without an answer. This is told by a toast and not by the refusal
    // dialog, and the user can try again from the same screen.
    server().reply("checkCoupon", FakeReply::close());
    enterFieldWithoutReturn(couponRow, "C1");
    ASSERT_TRUE(waitForToast("网络不给力"));
    EXPECT_NE(dynamic_cast<SetSlefInfoViewController*>(device.topScreen()), nullptr);
}

// The expected message depends on the command as well as the code, because the two order commands
// give some codes different meanings.
struct OrderRefusal {
    const char* opType;
    const char* rt;     // nullptr: the reply has none
    const char* title;  // nullptr: no dialog
    const char* text;
};

class OrderRefusals : public ActivityPayForm, public ::testing::WithParamInterface<OrderRefusal> {};

TEST_P(OrderRefusals, ShowTheCommandsMessage) {
    const OrderRefusal& refusal = GetParam();
    auto form = openForm();
    fillParticipant();
    bool weChat = std::string(refusal.opType) == "addWxOrder";
    ASSERT_TRUE(ui().selectRow("tableView", weChat ? weChatRow : alipayRow));
    // Without a code the element is left out altogether, which is not the same as sending it
    // empty.
    const std::string rt = refusal.rt ? std::string("<rt>") + refusal.rt + "</rt>" : "";
    // The refusal also carries a trade number and a prepay id, so it has what a payment might use.
    // That no payment starts must then follow from the code.
    server().reply(refusal.opType,
                   FakeReply::xml(reply(rt + "<outTradeSn>T1</outTradeSn><prepayId>wx1</prepayId>")));
    ASSERT_TRUE(ui().tap("btnPay"));
    awaitCommand(refusal.opType);
    // Some cases show no dialog that could be waited for, so the loading image going away is the
    // sign that the answer was handled.
    ASSERT_TRUE(waitFor([&] { return form->showLoad->loadImage()->hidden; }));
    if (refusal.title) {
        ASSERT_TRUE(dialogShown());
        EXPECT_EQ(dialogTexts(), std::make_pair(std::string(refusal.title), std::string(refusal.text)));
    } else {
        EXPECT_FALSE(dialogShown());
    }
    // A refused order must not reach either payment client.
    EXPECT_TRUE(kit::WeChatClient::shared().payRequests().empty());
    EXPECT_TRUE(kit::AlipayClient::shared().payOrders().empty());
}

// Codes 11 and 12 trade texts between the commands: 11 is a wrong phone format for Alipay and a
// failed order for WeChat, and 12 is the reverse, under another title. Code 1 for Alipay, 13 for
// WeChat and a missing code end without a dialog.
INSTANTIATE_TEST_SUITE_P(
    Replies, OrderRefusals,
    ::testing::Values(OrderRefusal{"addAliPayOrder", "1", nullptr, nullptr},
                      OrderRefusal{"addAliPayOrder", "2", "提示",
                                   "用户信息错误,请稍后再试或者退出登录后再试。"},
                      OrderRefusal{"addWxOrder", "4", "提示", "身份证号码错误,请重新填写正确的身份证号码。"},
                      OrderRefusal{"addWxOrder", "5", "提示", "您已经报名参加了该活动,请不要重复报名。"},
                      OrderRefusal{"addAliPayOrder", "11", "提示", "手机格式有误,请输入正确的11位手机号码。"},
                      OrderRefusal{"addAliPayOrder", "12", "报名失败", "微信下单失败。"},
                      OrderRefusal{"addWxOrder", "11", "提示", "微信下单失败。"},
                      OrderRefusal{"addWxOrder", "12", "报名失败", "手机格式有误,请输入正确的11位手机号码。"},
                      OrderRefusal{"addWxOrder", "13", nullptr, nullptr},
                      OrderRefusal{"addWxOrder", nullptr, nullptr, nullptr}));

TEST_F(ActivityPayForm, AFailedOrderRequestKeepsTheForm) {
    auto form = openForm();
    fillParticipant();
    ASSERT_TRUE(ui().selectRow("tableView", alipayRow));
    server().reply("addAliPayOrder", FakeReply::close());
    ASSERT_TRUE(ui().tap("btnPay"));
    ASSERT_TRUE(waitForToast("网络不给力"));
    // After a lost connection the loading image is gone and the typed data is still there, so the
    // user can pay again without filling in the form anew.
    EXPECT_TRUE(form->showLoad->loadImage()->hidden);
    EXPECT_EQ(form->orderOptionInfo->phone, "13800138000");
    EXPECT_EQ(device.topScreen(), form.get());
}

}  // namespace
