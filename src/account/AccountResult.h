#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kit/foundation/Value.h"

// What the account commands answer. A result code that is missing or no whole number is no
// success: it reads as the general failure 1.
class AccountResult {
  public:
    static constexpr std::int64_t failure = 1;
    static constexpr const char* failureTitle = "注册失败";
    static constexpr const char* codeFailureTitle = "失败";
    static constexpr const char* loginFailureTitle = "登录失败";

    static std::int64_t codeOf(const kit::Value& rt);
    static std::int64_t codeOf(std::string_view rt);
    // The dialog texts of refusals; nothing for success and unknown codes.
    static std::optional<std::string> refusalText(std::int64_t code);
    static std::optional<std::string> codeRefusalText(std::int64_t code);
    static std::optional<std::string> loginRefusalText(std::int64_t code);
};
