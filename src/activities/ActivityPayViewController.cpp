/*
 * Runs the sign-up form of one activity: a table of participant fields and payment types, a total,
 * and a pay button that hands a snapshot of the form to ActivityOrder. Field screens report back
 * through setSelfInfoDidFinishedWithText() and checkCoupon(), which store the text in one record
 * made on first use. Orders live outside the form, so showOrder() asks ActivityOrder for their
 * state each time, and the order calls back when it is answered or paid. Set activityInfo before
 * the view loads, because viewDidLoad() takes the price from it and attaches the form to the
 * activity's orders.
 */
#include "activities/ActivityPayViewController.h"

#include <algorithm>
#include <cstdio>

#include "activities/ActivityMessage.h"
#include "activities/JoinSetTableViewCell.h"
#include "activities/JoinedActivity.h"
#include "activities/OrderReplyMessage.h"
#include "activities/PayTypeTableViewCell.h"
#include "activities/SetSlefInfoViewController.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/StoryboardSegue.h"
#include "kit/ui/Utf16.h"
#include "net/UserTexts.h"
#include "share/ZQThirdLogin.h"
#include "store/ZQFileCenter.h"
#include "ui/ClosingWriter.h"

namespace {

// The field rows are also indexes into fieldRows once firstFieldRow is subtracted, so the enum and
// that table must change together. The WeChat row has to stay last, as it is the one left out of
// the row count when WeChat is missing.
enum Row {
    activityTitleRow = 0,
    priceRow = 1,
    firstFieldRow = 2,
    lastFieldRow = 7,
    alipayRow = 8,
    weChatRow = 9
};

constexpr int rowsWithWeChat = 10;

// Ties a table row to a field of the order record; the button's title depends on whether that
// field has text yet.
struct FieldRow {
    std::int64_t option;
    const char* emptyTitle;
    const char* filledTitle;
    // Whether the row shows its required-field hints while empty.
    bool hints;
};

// Rows 2 to 7.
constexpr FieldRow fieldRows[] = {
    {OrderOptionInfo::phoneOption, "+请输手机号", "+更改手机号", true},
    {OrderOptionInfo::nameOption, "+请输入姓名", "+更改姓名", true},
    {OrderOptionInfo::idNumberOption, "+请输入身份证号码", "+更改身份证号码", false},
    {OrderOptionInfo::codeOption, "+请输入优惠码", "+请输入优惠码", false},
    {OrderOptionInfo::emergencyNameOption, "+请输紧急联系人姓名", "+更改紧急联系人姓名", true},
    {OrderOptionInfo::emergencyPhoneOption, "+请输紧急联系人手机号", "+更改紧急联系人手机号", true},
};

// Expects a row from 2 to 7 and does not check it: row 4 gives entry 2, the ID number.
const FieldRow& fieldRowOf(int row) {
    return fieldRows[row - firstFieldRow];
}

// What the pay button asks of every participant field, in the order of their rows.
struct RequiredField {
    std::int64_t option;
    const char* text;
};

// The order decides which message appears first when several fields are missing. The coupon has no
// entry because an order may go without one.
constexpr RequiredField requiredFields[] = {
    {OrderOptionInfo::phoneOption, "为赠送保险,请输入手机号码"},
    {OrderOptionInfo::nameOption, "为赠送保险,请留下您的姓名"},
    {OrderOptionInfo::idNumberOption, "为赠送保险,请输入身份证号码"},
    {OrderOptionInfo::emergencyNameOption, "为赠送保险,请留下紧急联系人姓名"},
    {OrderOptionInfo::emergencyPhoneOption, "为赠送保险,请留下紧急联系人电话号码"},
};

bool isFieldComplete(std::int64_t option, const std::string& text) {
    // The ID number is judged by its length in UTF-16 units, so one cut short is refused; any
    // other field passes once it is not blank.
    if (option == OrderOptionInfo::idNumberOption) {
        return kit::Utf16::length(text) == SetSlefInfoViewController::idNumberLength;
    }
    return !kit::Utf16::isBlank(text);
}

std::string formatted(const char* format, double amount) {
    char text[64];
    std::snprintf(text, sizeof text, format, amount);
    return text;
}

// Prices are read in single precision, as the form always read them.
float priceOf(const kit::Value& price) {
    return static_cast<float>(price.floatValue());
}

}  // namespace

void ActivityPayViewController::loadView() {
    kit::ViewController::loadView();
    const kit::Rect bounds = kit::Screen::mainScreen().bounds();
    const double width = bounds.width();
    const double bottom = bounds.height();
    kit::SceneBuilder scene(*this, *view());
    scene.button("backBtn", kit::Rect::make(0, 20, 60, 44), UserTexts::back,
                 "doBack:", &ActivityPayViewController::doBack);
    // Fills the space between the top bar and the 100-point strip of prices and pay button: on a
    // screen 667 points high it is 503 high and ends at 567.
    tableView = scene.add<kit::TableView>("tableView", kit::Rect::make(0, 64, width, bottom - 64 - 100));
    lbPrice = scene.label("lbPrice", kit::Rect::make(15, bottom - 100, width / 2 - 15, 25));
    lbCouponPrice =
        scene.label("lbCouponPrice", kit::Rect::make(width / 2, bottom - 100, width / 2 - 15, 25));
    lbTotalPrice = scene.label("lbTotalPrice", kit::Rect::make(15, bottom - 50, width / 2, 40));
    btnPay = scene.button("btnPay", kit::Rect::make(width / 2 + 15, bottom - 50, width / 2 - 30, 40),
                          "立即支付", "doBtnPay:", &ActivityPayViewController::doBtnPay);
    btnPay->backgroundColor = kit::Color::rgba(0, 213 / 255.0, 0);
}

void ActivityPayViewController::viewDidLoad() {
    payOption = 0;
    payType = noPayType;
    showLoad = ZQShowMessage::initView(view(), 0);
    // True means nothing is loading, so the overlay starts out of sight; showOrder() passes the
    // state in the same sense.
    showLoad->setLoadState(true);
    userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();
    tableView->registerNib(JoinSetTableViewCell::nibName, JoinSetTableViewCell::nibName);
    tableView->registerNib(PayTypeTableViewCell::nibName, PayTypeTableViewCell::nibName);
    tableView->dataSource = weakAs<kit::TableViewDataSource>();
    tableView->setDelegate(weakAs<kit::TableViewDelegate>());
    Id2.clear();
    lbPrice->setText(activityInfo ? activityInfo->realPrice.text() : "");
    lbCouponPrice->setText("0");
    showTotal(activityInfo ? priceOf(activityInfo->realPrice) : 0);
    tableView->reloadData();
    // Comes after showLoad is made, because attach() can call showOrder() on this form at once. It
    // marks a payment still waiting as one the user came back from, which frees the activity to be
    // paid again.
    ActivityOrder::attach(std::static_pointer_cast<ActivityPayViewController>(shared_from_this()));
    // Needed even after attach(), which refreshes the form only if a waiting payment changed its
    // stage.
    showOrder();
    // A joined activity still opens its form, with the pay button disabled by showOrder(); the
    // message tells the user why.
    if (isJoined()) {
        const OrderReplyMessage::Message repeated = OrderReplyMessage::repeatedSignUp();
        ActivityMessage::show(view(), repeated.title, repeated.text);
    }
}

bool ActivityPayViewController::isJoined() const {
    return activityInfo && JoinedActivity::isJoined(*activityInfo);
}

// Every total the form shows and signs is clamped at 0: neither a price from the server below 0
// nor a coupon worth more than the price makes a refund.
void ActivityPayViewController::showTotal(double total) {
    totalPrice = std::max(0.0, total);
    // Only the label is rounded: 99.96 reads as 100.0, while totalPrice keeps the unrounded amount
    // for the order.
    lbTotalPrice->setText(formatted("%.1f 元", totalPrice));
}

int ActivityPayViewController::numberOfRowsInSection(kit::TableView&, int) {
    // Without WeChat the count is 9, rows 0 to 8, so the WeChat row is not offered.
    return ZQThirdLogin::defaultThirdLoginManager()->checkWX() ? rowsWithWeChat : rowsWithWeChat - 1;
}

std::shared_ptr<kit::TableViewCell> ActivityPayViewController::cellForRowAtIndexPath(
    kit::TableView& table, kit::IndexPath indexPath) {
    if (indexPath.row >= alipayRow) {
        return payTypeCell(table, indexPath.row);
    }
    auto cell = std::dynamic_pointer_cast<JoinSetTableViewCell>(
        table.dequeueReusableCellWithIdentifier(JoinSetTableViewCell::nibName));
    // The cast gives null for a cell of another class as well as for no cell, and either way null
    // goes back to the table.
    if (!cell) {
        return cell;
    }
    // A reused cell may carry what another row hid.
    cell->showAllParts();
    if (indexPath.row < firstFieldRow) {
        showActivityRow(*cell, indexPath.row);
    } else {
        showFieldRow(*cell, indexPath.row);
    }
    return cell;
}

void ActivityPayViewController::showActivityRow(JoinSetTableViewCell& cell, int row) const {
    for (kit::View* part : {static_cast<kit::View*>(cell.btn), static_cast<kit::View*>(cell.t1),
                            static_cast<kit::View*>(cell.t2), static_cast<kit::View*>(cell.title2)}) {
        part->hidden = true;
    }
    // An empty record stands in for a missing activity, so the rows below need no null checks.
    const ActivityInfo activity = activityInfo ? *activityInfo : ActivityInfo{};
    if (row == activityTitleRow) {
        cell.topView->hidden = true;
        cell.title->setText(activity.acitivity.text());
        cell.title->textColor = kit::Color::black();
    } else {
        cell.title->setText("¥ " + activity.realPrice.text() + " 元");
    }
}

void ActivityPayViewController::showFieldRow(JoinSetTableViewCell& cell, int row) const {
    const FieldRow& entry = fieldRowOf(row);
    cell.title->hidden = true;
    cell.title2->hidden = true;
    cell.t1->hidden = !entry.hints;
    cell.t2->hidden = !entry.hints;
    // This row goes by couponName, which only an accepted coupon sets, and not by the record as
    // the other fields do. Once it is set, the code and its description replace the button.
    if (entry.option == OrderOptionInfo::codeOption) {
        cell.btn->setTitle(entry.emptyTitle, kit::Button::State::Normal);
        if (!couponName.empty()) {
            cell.btn->hidden = true;
            cell.title->hidden = false;
            cell.title->setText(Id2);
            cell.title2->hidden = false;
            cell.title2->setText(couponName + " 元");
        }
        return;
    }
    // Null both before the first field is stored, when there is no record yet, and for an option
    // the record has no field for.
    const std::string* value = orderOptionInfo ? orderOptionInfo->field(entry.option) : nullptr;
    const bool filled = value && !value->empty();
    cell.btn->setTitle(filled ? entry.filledTitle : entry.emptyTitle, kit::Button::State::Normal);
    if (filled) {
        cell.title2->hidden = false;
        cell.title2->setText(*value);
        cell.t1->hidden = true;
        cell.t2->hidden = true;
    }
}

std::shared_ptr<kit::TableViewCell> ActivityPayViewController::payTypeCell(kit::TableView& table,
                                                                           int row) const {
    auto cell = std::dynamic_pointer_cast<PayTypeTableViewCell>(
        table.dequeueReusableCellWithIdentifier(PayTypeTableViewCell::nibName));
    if (!cell) {
        return cell;
    }
    const bool alipay = row == alipayRow;
    const bool chosen = payType == (alipay ? alipayType : weChatPayType);
    cell->lbTitle->setText(alipay ? "支付宝支付" : "微信支付");
    cell->imgVOption->setImageNamed(chosen ? "cellSelectYes" : "cellSelectNo");
    return cell;
}

void ActivityPayViewController::didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) {
    if (indexPath.row >= firstFieldRow && indexPath.row <= lastFieldRow) {
        // Set before the segue starts, because prepareForSegue() passes this value to the field
        // screen.
        payOption = fieldRowOf(indexPath.row).option;
        performSegueWithIdentifier("goSetSlefInfoView", std::to_string(payOption));
    } else if (indexPath.row == alipayRow) {
        payType = alipayType;
    } else if (indexPath.row == weChatRow) {
        payType = weChatPayType;
    }
    // Redraws both payment rows, so the mark leaves the old choice as it appears on the new one.
    table.reloadData();
}

void ActivityPayViewController::prepareForSegue(kit::StoryboardSegue& segue) {
    if (auto* field = dynamic_cast<SetSlefInfoViewController*>(segue.destination().get())) {
        // Besides carrying the answer back, this link is how leave() recognises the field screens
        // that belong to this form.
        field->delegate = weakAs<SetSlefInfoViewControllerDelegate>();
        field->payOption = payOption;
        field->activityInfo = activityInfo;
    }
}

OrderOptionInfo& ActivityPayViewController::formRecord() {
    // Made only when a field is first stored, so a null record means that nothing was entered;
    // isCanPay() relies on this for its first message.
    if (!orderOptionInfo) {
        orderOptionInfo = std::make_shared<OrderOptionInfo>();
    }
    return *orderOptionInfo;
}

void ActivityPayViewController::storeField(const std::string& text, std::int64_t option) {
    OrderOptionInfo& record = formRecord();
    // An option without a field gives null, and then neither the text nor payOption changes.
    if (std::string* field = record.field(option)) {
        *field = text;
        record.payOption = option;
    }
}

void ActivityPayViewController::setSelfInfoDidFinishedWithText(const std::string& text, std::int64_t option) {
    storeField(text, option);
    tableView->reloadData();
}

void ActivityPayViewController::checkCoupon(const std::string& code, const CouponInfo& coupon, float value) {
    lbCouponPrice->setText(coupon.couponValue.text());
    const float price = activityInfo ? priceOf(activityInfo->realPrice) : 0;
    // Starts from the activity's price each time, so a second coupon replaces the first instead of
    // adding to it. A price of 100 less a coupon of 30 gives 70; less 120 it gives -20, which
    // showTotal() raises to 0.
    showTotal(price - value);
    Id2 = code;
    couponName = coupon.couponDesc.text();
    storeField(code, OrderOptionInfo::codeOption);
    tableView->reloadData();
}

// Undoes everything checkCoupon() set: the code, the description, the record's field, the coupon
// label and the total. The table is not reloaded here, so the caller has to do that, as
// orderAnswered() does.
void ActivityPayViewController::dropCoupon() {
    Id2.clear();
    couponName.clear();
    if (orderOptionInfo) {
        orderOptionInfo->code.clear();
    }
    lbCouponPrice->setText("0");
    showTotal(activityInfo ? priceOf(activityInfo->realPrice) : 0);
}

void ActivityPayViewController::doBack() {
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

bool ActivityPayViewController::isCanPay() {
    if (!orderOptionInfo) {
        ActivityMessage::show(view(), UserTexts::alertTitle, "请填写订单资料");
        return false;
    }
    // The coupon is optional; every other field must be there before an order goes out.
    for (const RequiredField& required : requiredFields) {
        // The pointer from field() is used unchecked, so each option in requiredFields must be one
        // the record knows. The first incomplete field ends the check, and the user sees one
        // message at a time.
        if (!isFieldComplete(required.option, *orderOptionInfo->field(required.option))) {
            ActivityMessage::show(view(), UserTexts::alertTitle, required.text);
            return false;
        }
    }
    return true;
}

void ActivityPayViewController::doBtnPay() {
    // Also guarantees that the record exists, which placeOrder() needs when it copies it.
    if (!isCanPay()) {
        return;
    }
    // WeChat went away since it was chosen: no client could pay the order.
    if (payType == weChatPayType && !ZQThirdLogin::defaultThirdLoginManager()->isWXUsable()) {
        payTypeGone();
        return;
    }
    switch (payType) {
        case alipayType:
            placeOrder(ActivityOrder::Channel::alipay);
            break;
        case weChatPayType:
            placeOrder(ActivityOrder::Channel::weChatPay);
            break;
        default:
            ActivityMessage::show(view(), UserTexts::alertTitle, noPayTypeText);
            break;
    }
}

// The rows counted again tell of an outdated WeChat. A field screen may cover the form by now.
void ActivityPayViewController::payTypeGone() {
    // Cleared so that the next tap on the pay button asks for a payment type instead of trying
    // WeChat again.
    payType = noPayType;
    showOrder();
    tableView->reloadData();
    ActivityMessage::showInFront(UserTexts::alertTitle, noPayTypeText);
}

void ActivityPayViewController::placeOrder(ActivityOrder::Channel channel) {
    ActivityOrder::Request request;
    request.channel = channel;
    // Copied, not shared: edits made while the order is under way do not reach it, and
    // orderAnswered() can compare the code that was sent with the current one.
    request.form = *orderOptionInfo;
    request.activity = activityInfo;
    request.userId = userInfo ? userInfo->userId : kit::Value();
    request.total = totalPrice;
    ActivityOrder::place(std::move(request), weakAs<ActivityPayViewController>());
    // Called whether or not place() accepted the order, since it may decline one that is already
    // under way or joined; the button and overlay then show what really holds.
    showOrder();
}

// The loading overlay while an order of the activity is with the server; the pay button takes no
// taps while one is under way, nor once the activity is joined.
void ActivityPayViewController::showOrder() {
    const kit::Value activityId = activityInfo ? activityInfo->acitivityId : kit::Value();
    // Narrower than the button's condition below: while a payment application has the order the
    // button stays disabled, but no overlay covers the form.
    showLoad->setLoadState(!ActivityOrder::isWithServer(activityId));
    btnPay->enabled = !ActivityOrder::holds(activityId) && !isJoined();
}

void ActivityPayViewController::orderAnswered(const ActivityOrder& order, std::int64_t rt) {
    // A refused order was already ended before this call, so the pay button becomes usable again
    // here; one gone on to payment keeps it disabled.
    showOrder();
    // A field screen may cover the form by now.
    if (const auto message = OrderReplyMessage::forReply(order.isAlipay(), rt)) {
        ActivityMessage::showInFront(message->title, message->text);
    }
    // A coupon accepted after the order left was not the one refused.
    if (OrderReplyMessage::dropsCoupon(rt) && orderOptionInfo &&
        orderOptionInfo->code == order.request().form.code) {
        dropCoupon();
    }
    tableView->reloadData();
}

void ActivityPayViewController::paid() {
    // A different switch from the enabled flag that showOrder() sets, so a later showOrder()
    // cannot bring the taps back.
    btnPay->userInteractionEnabled = false;
}

// The field screens the form opened go with it; whatever else stands over it (a chat opened from a
// notification) stays in front.
void ActivityPayViewController::leave() {
    auto* navigation = navigationController();
    if (!navigation) {
        return;
    }
    // A copy of the stack, so removing screens inside the loop does not disturb the iteration.
    const auto stack = navigation->viewControllers();
    for (const auto& screen : stack) {
        const auto* field = dynamic_cast<const SetSlefInfoViewController*>(screen.get());
        // Compares the delegate with this form, so a field screen opened by another form stays
        // where it is.
        if (field && field->delegate.lock().get() == this) {
            navigation->removeViewController(*field, false);
        }
    }
    // Left until last, when the form's own field screens are already off the stack.
    ClosingWriter::close(*this);
}
