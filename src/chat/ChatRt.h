#pragma once

#include <cstdint>

#include "kit/foundation/Value.h"
#include "net/ReplyCode.h"

// The result code of a chat or person command's reply. A reply that names no rt says nothing of
// success, nor does one that is empty or no number: each reads as the server's plain refusal.
class ChatRt {
  public:
    static constexpr std::int64_t refused = 1;

    static std::int64_t of(const kit::Value& rt) { return ReplyCode::read(rt).value_or(refused); }
    static bool succeeded(const kit::Value& rt) { return of(rt) == 0; }
};
