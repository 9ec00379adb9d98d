#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kit/foundation/Value.h"

// What the registration commands answer. A result code that is missing or not a whole decimal
// number is no success: it reads as the general failure 1.
class RegisterResult {
  public:
    static constexpr std::int64_t failure = 1;
    static constexpr const char* failureTitle = "注册失败";

    static std::int64_t codeOf(const kit::Value& rt);
    static std::int64_t codeOf(std::string_view rt);
    // The dialog text of a refused registration; nothing for success and unknown codes.
    static std::optional<std::string> refusalText(std::int64_t code);
};
