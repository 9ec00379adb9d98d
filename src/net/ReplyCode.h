#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "kit/foundation/Value.h"

// The result code of a reply, read as a whole integer: blanks around it and a sign are allowed.
// A reply without a usable code (no rt, an empty one or no whole number, as an HTML page or names
// under a prefix give) is neither a success nor silence: it is a refusal the user is told of.
class ReplyCode {
  public:
    // The code of a command's first refusal, the one its screen tells first.
    static constexpr std::int64_t refused = 1;

    // The code; a reply without a usable one reads as `refused`, so every screen tells it as its
    // own first refusal.
    static std::int64_t of(const kit::Value& rt) { return read(rt).value_or(refused); }
    // The same for a screen whose first refusal says nothing: a reply without a usable code is told
    // as "系统忙" all the same.
    static std::int64_t ofSilentScreen(const kit::Value& rt);
    // The code of a list's first item, or nothing: an item that carries no code is a row.
    static std::optional<std::int64_t> ofListItem(const kit::Value& rt) { return read(rt); }

  private:
    static std::optional<std::int64_t> read(const kit::Value& rt);
    static std::optional<std::int64_t> parse(std::string_view text);
};
