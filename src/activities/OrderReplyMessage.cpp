#include "activities/OrderReplyMessage.h"
#include "net/UserTexts.h"

namespace {

struct OrderAnswer {
    std::int64_t rt;
    OrderReplyMessage::Message message;
};

constexpr OrderReplyMessage::Message repeatedSignUpMessage{UserTexts::alertTitle,
                                                           "您已经报名参加了该活动,请不要重复报名。"};
constexpr std::int64_t repeatedSignUpCode = 5;
constexpr const char* badPhoneText = "手机格式有误,请输入正确的11位手机号码。";
constexpr const char* weChatOrderFailedText = "微信下单失败。";

constexpr OrderAnswer orderAnswers[] = {
    {2, {UserTexts::alertTitle, "用户信息错误,请稍后再试或者退出登录后再试。"}},
    {4, {UserTexts::alertTitle, "身份证号码错误,请重新填写正确的身份证号码。"}},
    {repeatedSignUpCode, repeatedSignUpMessage},
    {6, {UserTexts::alertTitle, "优惠券码不存在,请重新填写正确的优惠券码。"}},
    {7, {UserTexts::alertTitle, "优惠券码已经无效。"}},
    {8, {UserTexts::alertTitle, "你使用的优惠券活动不支持此活动。"}},
    {9, {UserTexts::alertTitle, "你使用的优惠券没有到使用时间。"}},
    {10, {UserTexts::alertTitle, "你使用的优惠券已过期。"}},
};

// The server numbers the last two answers differently for the two commands.
constexpr OrderAnswer alipayOrderAnswers[] = {{11, {UserTexts::alertTitle, badPhoneText}},
                                              {12, {UserTexts::signUpFailed, weChatOrderFailedText}}};
constexpr OrderAnswer weChatOrderAnswers[] = {{11, {UserTexts::alertTitle, weChatOrderFailedText}},
                                              {12, {UserTexts::signUpFailed, badPhoneText}}};

constexpr std::int64_t firstCouponRefusal = 6;
constexpr std::int64_t lastCouponRefusal = 11;

template <std::size_t N>
std::optional<OrderReplyMessage::Message> answerFor(const OrderAnswer (&answers)[N], std::int64_t rt) {
    for (const OrderAnswer& answer : answers) {
        if (answer.rt == rt) {
            return answer.message;
        }
    }
    return std::nullopt;
}

}  // namespace

OrderReplyMessage::Message OrderReplyMessage::repeatedSignUp() {
    return repeatedSignUpMessage;
}

std::optional<OrderReplyMessage::Message> OrderReplyMessage::forReply(bool alipay, std::int64_t rt) {
    if (auto shared = answerFor(orderAnswers, rt)) {
        return shared;
    }
    return alipay ? answerFor(alipayOrderAnswers, rt) : answerFor(weChatOrderAnswers, rt);
}

bool OrderReplyMessage::dropsCoupon(std::int64_t rt) {
    return rt >= firstCouponRefusal && rt <= lastCouponRefusal;
}
