#pragma once

#include <vector>

#include "kit/ui/Color.h"
#include "kit/ui/Range.h"
#include "kit/ui/TextAlignment.h"

namespace kit {

// A part of a text shown in another colour (UTF-16 range).
struct TextColorRange {
    Range range;
    Color color;
    bool operator==(const TextColorRange&) const = default;
};

// How a view shows its text: font size, weight, colours, alignment and how many lines it
// takes before the rest is cut off with an ellipsis.
struct TextStyle {
    enum class Placement { Center, Top };

    double fontSize = 17;
    bool bold = false;
    Color color = Color::black();
    std::vector<TextColorRange> colors;
    TextAlignment alignment = TextAlignment::Natural;
    // 0: as many lines as the box holds.
    int numberOfLines = 1;
    // One line only: the font shrinks until the text fits the width.
    bool shrinksToFit = false;
    // Labels, buttons and fields centre their lines vertically; text views start at the top.
    Placement placement = Placement::Center;
};

}  // namespace kit
