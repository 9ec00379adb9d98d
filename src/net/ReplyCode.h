#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "kit/foundation/Value.h"

// The result code of a reply, read as an integer: blanks around it and a sign are allowed. A reply
// whose rt is missing or is no number says nothing of success, so it reads as a code no branch
// answers to.
class ReplyCode {
  public:
    static constexpr std::int64_t missing = std::numeric_limits<std::int64_t>::min();

    static std::int64_t of(const kit::Value& rt) { return read(rt).value_or(missing); }
    // The code, or nothing when rt is missing or no whole number.
    static std::optional<std::int64_t> read(const kit::Value& rt);

  private:
    static std::optional<std::int64_t> parse(std::string_view text);
};
