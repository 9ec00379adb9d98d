#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/ui/Geometry.h"

namespace kit {

// The one measure of text on this headless platform, so sizes are the same on every machine:
// a character of ASCII is 0.55 × the font size wide, any other character (Han, emoji, ...)
// 1.0 × the font size; a line is 1.2 × the font size high. Text wraps at spaces, between two
// non-ASCII characters, and inside a word too long for a line; "\n" always breaks.
class TextMetrics {
  public:
    static constexpr double asciiWidthFactor = 0.55;
    static constexpr double otherWidthFactor = 1.0;
    static constexpr double lineHeightFactor = 1.2;

    struct Layout {
        std::vector<std::string> lines;
        // Where each line begins in the text (bytes): a line is the text from there on, its length.
        std::vector<std::size_t> starts;
        Size size;  // the widest line by the number of lines
    };

    static double lineHeight(double fontSize) { return fontSize * lineHeightFactor; }
    // Width of the text on one line, ignoring line breaks.
    static double widthOfText(std::string_view text, double fontSize);
    // maxWidth <= 0 means no limit; maxLines 0 means no limit (the rest is cut off).
    static Layout layout(std::string_view text, double fontSize, double maxWidth = 0, int maxLines = 0);
    static Size sizeOfText(std::string_view text, double fontSize, double maxWidth = 0, int maxLines = 0) {
        return layout(text, fontSize, maxWidth, maxLines).size;
    }
};

}  // namespace kit
