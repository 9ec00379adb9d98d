/*
 * Reads a result code from a number or a digit string and maps the refusal codes to dialog text.
 */
#include "account/RegisterResult.h"

#include <algorithm>
#include <cctype>

std::int64_t RegisterResult::codeOf(const kit::Value& rt) {
    if (rt.isNumber()) {
        return rt.intValue();
    }
    return rt.isString() ? codeOf(std::string_view(rt.text())) : failure;
}

std::int64_t RegisterResult::codeOf(std::string_view rt) {
    // The empty check is needed because all_of holds for an empty range, and the limit of nine
    // digits keeps stoll from overflowing. So "007" gives 7, while "-1", " 0" and "1234567890"
    // give 1.
    const bool whole = !rt.empty() && rt.size() <= 9 && std::all_of(rt.begin(), rt.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    return whole ? std::stoll(std::string(rt)) : failure;
}

std::optional<std::string> RegisterResult::refusalText(std::int64_t code) {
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
        // Zero lands here along with unknown codes, so an empty result alone does not prove
        // success.
        default:
            return std::nullopt;
    }
}
