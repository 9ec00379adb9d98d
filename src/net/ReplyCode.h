#pragma once

#include <cstdint>

#include "kit/foundation/Value.h"

// The result code of a reply. A reply that names no rt says nothing of success, so it reads as a
// code no success branch answers to.
class ReplyCode {
  public:
    static constexpr std::int64_t missing = -1;

    static std::int64_t of(const kit::Value& rt) { return rt.isEmptyText() ? missing : rt.intValue(); }
};
