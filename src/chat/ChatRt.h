#pragma once

#include <cstdint>

#include "kit/foundation/Value.h"

// The result code of a chat or person command's reply. A reply that names no rt says nothing of
// success, so it reads as the server's plain refusal.
class ChatRt {
  public:
    static constexpr std::int64_t refused = 1;

    static std::int64_t of(const kit::Value& rt) { return rt.isNil() ? refused : rt.intValue(); }
    static bool succeeded(const kit::Value& rt) { return of(rt) == 0; }
};
