#pragma once

#include <cstddef>
#include <string>

#include "kit/ui/TextField.h"

// Keeps a search field's text within a number of UTF-16 units: a change that would pass the
// limit is cut at it, and a text grown past it is cut back once no composition is under way. The
// letters of a composition stand in the text past the limit until it ends: cut while composing,
// the character being composed could never be chosen.
class FieldLimit {
  public:
    // The answer to the field's delegate question; a refused change has already been applied cut.
    static bool allowsChange(kit::TextField& field, kit::Range range, const std::string& replacement,
                             std::size_t limit);
    // After a change the delegate was not asked about, such as a composition ending.
    static void clamp(kit::TextField& field, std::size_t limit);
};
