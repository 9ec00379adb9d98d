#pragma once

#include <cstdint>

#include "kit/foundation/Value.h"
#include "net/ReplyCode.h"

// The result code of an activity command's reply. A reply that names no rt says nothing of
// success, nor does one that is empty or no number: each reads as the server's plain refusal.
class ActivityRt {
  public:
    static constexpr std::int64_t refused = 1;

    static std::int64_t of(const kit::Value& rt) { return ReplyCode::read(rt).value_or(refused); }
};
