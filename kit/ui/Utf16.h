#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/ui/Range.h"

namespace kit {

// Text is kept as UTF-8; lengths, ranges and cuts of the user-interface layer count UTF-16
// code units, as the platform's strings do (an emoji outside the basic plane counts 2).
class Utf16 {
  public:
    static std::u16string fromUtf8(std::string_view text);
    static std::string toUtf8(std::u16string_view units);

    static std::size_t length(std::string_view text);
    // The units of the range, clamped to the text.
    static std::string substring(std::string_view text, Range range);
    // The first `count` units; a surrogate pair that the cut would split is left out whole, so
    // the result is always valid text.
    static std::string prefix(std::string_view text, std::size_t count);
    // The text with the range (clamped) replaced.
    static std::string replace(std::string_view text, Range range, std::string_view replacement);
    // The user-perceived characters (grapheme clusters) in order, as a keyboard types them.
    static std::vector<std::string> characters(std::string_view text);
    // True for a text of nothing but horizontal blanks (space, tab, the ideographic space...), the
    // empty text included: such a text counts as nothing typed. Line breaks are not blanks.
    static bool isBlank(std::u16string_view units);
    static bool isBlank(std::string_view text) { return isBlank(fromUtf8(text)); }
};

}  // namespace kit
