#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "kit/ui/Geometry.h"
#include "kit/ui/GraphicsContext.h"
#include "kit/ui/TextStyle.h"

namespace kit {

// Draws a view's text into its box: lines broken where the text metric breaks them (so what is
// drawn matches the sizes screens computed), cut to the lines the view shows with an ellipsis
// ending the last, each line shaped in the font, aligned, and coloured character by character.
// A character the font lacks (an emoji) is drawn as a box, never dropped.
class TextPainter {
  public:
    struct Line {
        std::size_t start = 0;  // bytes of the text
        std::size_t length = 0;
        bool ellipsis = false;  // the text goes on past this line, cut off
        bool operator==(const Line&) const = default;
    };

    // The font size the text is drawn at (smaller than the style's when it shrinks to fit).
    static double fontSizeFor(std::string_view text, const Rect& box, const TextStyle& style);
    static std::vector<Line> linesFor(std::string_view text, const Rect& box, const TextStyle& style);
    static void draw(GraphicsContext& context, std::string_view text, const Rect& box,
                     const TextStyle& style);

  private:
    static Line cutWithEllipsis(std::string_view text, std::size_t start, double fontSize, double width);
};

}  // namespace kit
