#pragma once

#include <string>

#include "kit/ui/Range.h"

// The edit the delete key makes: one character removed, however many units it takes (an emoji
// outside the basic plane takes two). A text at its limit still lets it through.
class DeleteKey {
  public:
    static bool removesOneCharacter(const std::string& text, kit::Range range,
                                    const std::string& replacement);
};
