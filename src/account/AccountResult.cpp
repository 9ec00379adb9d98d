/*
 * Turns the server's numeric account codes into messages for the user, and tells whether a home
 * record can be used. Each request has its own table because the same number differs in meaning: 3
 * is an empty password in one, a registered number in another and wrong credentials at login.
 */
#include "account/AccountResult.h"

#include "net/ReplyCode.h"

bool AccountResult::isUsableHomeRecord(const kit::Value& rt) {
    return ReplyCode::ofSilentScreen(rt) != ReplyCode::refused;
}

std::optional<std::string> AccountResult::refusalText(std::int64_t code) {
    switch (code) {
        case 1:
            return "注册失败";
        case 2:
            return "手机号码格式错误";
        case 3:
            return "密码为空";
        case 4:
            return "验证码失效，请重新获取验证码。";
        case 5:
            return "验证码错误，请重新获取验证码。";
        // Codes without a message, 0 among them, give no text, so callers must handle the empty
        // optional.
        default:
            return std::nullopt;
    }
}

std::optional<std::string> AccountResult::codeRefusalText(std::int64_t code) {
    switch (code) {
        case 1:
        case 4:
            return "短信发送失败";
        case 2:
            return "手机号码格式错误";
        case 3:
            return "手机号码已注册";
        default:
            return std::nullopt;
    }
}

std::optional<std::string> AccountResult::loginRefusalText(std::int64_t code) {
    switch (code) {
        case 1:
            return "登录失败";
        case 2:
            return "手机号格式错误或密码为空";
        case 3:
            return "手机号或密码错误";
        case 4:
            return "验证码失效，请重新获取验证码。";
        default:
            return std::nullopt;
    }
}
