#pragma once

#include <cstddef>
#include <string>

#include "kit/ui/TextField.h"

// Keeps a search field's text within a number of UTF-16 units: a change that would pass the
// limit is cut at it, and a text grown past it outside a composition is cut back.
class FieldLimit {
  public:
    // The answer to the field's delegate question; a refused change has already been applied cut.
    static bool allowsChange(kit::TextField& field, kit::Range range, const std::string& replacement,
                             std::size_t limit);
    // After a change the delegate was not asked about, such as a composition ending.
    static void clamp(kit::TextField& field, std::size_t limit);
};
