#pragma once

#include <optional>
#include <string>

#include "kit/foundation/Value.h"

// Picks from a reply tree the part a caller asked for by element name.
class ReplySelection {
  public:
    // The value of `rs` without a name; with one, that element of `rs` ("rs" itself gives the
    // value of `rs`). A missing element or an empty text gives nil. The part is not copied: it
    // lives as long as the tree.
    static const kit::Value& select(const kit::Value& tree, const std::optional<std::string>& aTarget);
};
