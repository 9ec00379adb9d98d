#include "activities/SetSlefInfoViewController.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <string_view>

#include "activities/ActivityLook.h"
#include "activities/ActivityMessage.h"
#include "activities/OrderOptionInfo.h"
#include "kit/foundation/Trimmed.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/Utf16.h"
#include "net/ReplyCode.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "net/ZQObjectReflectToCategory.h"
#include "store/ZQFileCenter.h"
#include "ui/ClosingWriter.h"
#include "ui/ZQShowMessage.h"

namespace {

struct FieldEntry {
    const char* title;
    const char* message;
    std::size_t limit;  // 0: none
};

// By option number, from 1.
constexpr FieldEntry fieldEntries[] = {
    {"输入优惠劵码", "我们需要验证您的优惠劵码", 0},
    {"输入身份证号", "为赠送保险,我们需要您的身份证号码", SetSlefInfoViewController::idNumberLength},
    {"输入手机号码", "为赠送保险,我们需要您的手机号码", 11},
    {"输入姓名", "为赠送保险,请留下您的姓名", 10},
    {"紧急联系人电话", "为赠送保险,请留下紧急联系人电话号码", 11},
    {"紧急联系人姓名", "为赠送保险,请留下紧急联系人姓名", 10},
};

const FieldEntry* entryOf(std::int64_t option) {
    if (option < 1 || option > static_cast<std::int64_t>(std::size(fieldEntries))) {
        return nullptr;
    }
    return &fieldEntries[option - 1];
}

struct CouponAnswer {
    std::int64_t firstRt;
    std::int64_t lastRt;
    const char* title;
    const char* text;
};

constexpr CouponAnswer couponAnswers[] = {
    {0, 0, "成功", "验证成功"},
    {ReplyCode::refused, ReplyCode::refused, "失败", "验证失败"},
    {2, 6, "验证失败", "你使用的优惠券不属于本次活动，请换一个试试。"},
    {7, 7, "验证失败", "你使用的优惠券不还未到使用日期，请换一个试试。"},
    {8, 8, "验证失败", "你使用的优惠券已经过期，请换一个试试。"},
};

// A coupon's value in yuan, when it is a plain number not below 0. Anything else is no coupon:
// no answer of the server may raise the total above the price.
std::optional<float> couponValueOf(const kit::Value& value) {
    const std::string text = value.text();
    const std::string_view number = kit::trimmed(text, " \t\r\n");
    float amount = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), amount);
    if (number.empty() || error != std::errc() || end != number.data() + number.size() ||
        !std::isfinite(amount) || amount < 0) {
        return std::nullopt;
    }
    return amount;
}

const CouponAnswer* couponAnswerOf(std::int64_t rt) {
    for (const CouponAnswer& answer : couponAnswers) {
        if (rt >= answer.firstRt && rt <= answer.lastRt) {
            return &answer;
        }
    }
    return nullptr;
}

}  // namespace

void SetSlefInfoViewController::loadView() {
    kit::ViewController::loadView();
    const double width = kit::Screen::mainScreen().width();
    kit::SceneBuilder scene(*this, *view());
    scene.button("backBtn", kit::Rect::make(0, 20, 60, 44), UserTexts::back,
                 "goBack:", &SetSlefInfoViewController::goBack);
    tit = scene.label("tit", kit::Rect::make(70, 20, width - 140, 44));
    massage = scene.label("massage", kit::Rect::make(15, 80, width - 30, 30));
    text = scene.field("text", kit::Rect::make(15, 120, width - 30, 40));
    btn = scene.button("btn", kit::Rect::make(15, 180, width - 30, 44), "保存",
                       "save:", &SetSlefInfoViewController::save);
    btn->backgroundColor = kit::Color::rgba(0, 213 / 255.0, 0);
}

void SetSlefInfoViewController::viewDidLoad() {
    userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();
    text->delegate = weakAs<kit::TextFieldDelegate>();
    if (const FieldEntry* entry = entryOf(payOption)) {
        tit->setText(entry->title);
        massage->setText(entry->message);
    }
}

std::size_t SetSlefInfoViewController::typingLimit() const {
    const FieldEntry* entry = entryOf(payOption);
    return entry ? entry->limit : 0;
}

bool SetSlefInfoViewController::shouldChangeCharactersInRange(kit::TextField& field, kit::Range range,
                                                              const std::string& replacement) {
    const std::size_t limit = typingLimit();
    if (limit == 0) {
        return true;
    }
    const std::string changed = kit::Utf16::replace(field.text(), range, replacement);
    if (kit::Utf16::length(changed) < limit) {
        return true;
    }
    field.setText(kit::Utf16::prefix(changed, limit));
    field.resignFirstResponder();
    return false;
}

void SetSlefInfoViewController::save() {
    const std::string typed = text->text();
    if (kit::Utf16::isBlank(typed)) {
        ActivityMessage::show(view(), UserTexts::alertTitle, "请填写正确信息");
        return;
    }
    if (payOption == OrderOptionInfo::codeOption) {
        checkCoupon();
        return;
    }
    if (payOption == OrderOptionInfo::idNumberOption && kit::Utf16::length(typed) != idNumberLength) {
        ZQShowMessage::showMessage("身份证位数不对");
        return;
    }
    if (auto listener = delegate.lock()) {
        listener->setSelfInfoDidFinishedWithText(typed, payOption);
    }
    pop();
}

void SetSlefInfoViewController::checkCoupon() {
    checkedCode = text->text();
    XmlCommand command("checkCoupon");
    command.field("activityId", activityInfo ? activityInfo->acitivityId : kit::Value())
        .field("userId", userInfo ? userInfo->userId : kit::Value())
        .field("couponCode", checkedCode);
    // Only the newest check answers: checkedCode is the code it was sent for.
    couponConnect = UseUrlConnect::initConnecWithRequestXml(
        command.text(), std::nullopt, weakAs<UseUrlConnectDelegate>(), connectId, couponChecks_.next(*this));
    couponConnect->connect();
}

void SetSlefInfoViewController::NetWorkFinished(const kit::Value& result, const std::string& finishedId) {
    if (finishedId != connectId) {
        return;
    }
    CouponInfo coupon;
    ZQObjectReflectToCategory::getObjectData(coupon, result);
    const std::int64_t rt = ReplyCode::of(coupon.rt);
    const std::optional<float> value = couponValueOf(coupon.couponValue);
    // A coupon accepted without a usable value takes nothing off: it is refused as such.
    const CouponAnswer* answer = couponAnswerOf(rt == 0 && !value ? ReplyCode::refused : rt);
    if (!answer) {
        return;
    }
    if (answer->firstRt != 0) {
        ActivityMessage::show(view(), answer->title, answer->text);
        return;
    }
    // Taken at once, whatever the user answers the dialog that tells it; OK leaves the screen.
    ActivityLook::close(*btn, "已经验证");
    if (auto listener = delegate.lock()) {
        listener->checkCoupon(checkedCode, coupon, *value);
    }
    ActivityMessage::show(
        view(), answer->title, answer->text,
        kit::weakly(this, [](SetSlefInfoViewController& screen) { ClosingWriter::close(screen); }));
}

void SetSlefInfoViewController::NetWorkTimeoutWithConnectId(const std::string& failedId) {
    if (failedId == connectId) {
        ZQShowMessage::showMessage(UserTexts::networkWeak);
    }
}

void SetSlefInfoViewController::goBack() {
    pop();
}

void SetSlefInfoViewController::pop() {
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}
