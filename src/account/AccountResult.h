#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kit/foundation/Value.h"

// What the account commands answer, their codes read by ReplyCode.
class AccountResult {
  public:
    static constexpr const char* failureTitle = "注册失败";
    static constexpr const char* codeFailureTitle = "失败";
    static constexpr const char* loginFailureTitle = "登录失败";

    // A home record refused (rt 1) or without a usable code says nothing of the user: it is not
    // shown, and the latter is told.
    static bool isUsableHomeRecord(const kit::Value& rt);
    // The dialog texts of refusals; nothing for success and unknown codes.
    static std::optional<std::string> refusalText(std::int64_t code);
    static std::optional<std::string> codeRefusalText(std::int64_t code);
    static std::optional<std::string> loginRefusalText(std::int64_t code);
};
