/*
 * Turns text and a style into pixels. fontSizeFor() settles the size, linesFor() picks byte ranges
 * of the text using the text metric, and draw() shapes each range with the font and paints its
 * glyphs. Line breaks therefore follow the metric, while alignment uses the shaped width. Three
 * units meet here: layout is in points, shaping in device pixels, and colour ranges in UTF-16
 * units that are converted to bytes.
 */
#include "kit/ui/TextPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <unicode/utf8.h>

#include "kit/ui/Font.h"
#include "kit/ui/TextMetrics.h"
#include "kit/ui/Utf16.h"

namespace kit {

namespace {

constexpr std::string_view ellipsis = "\xE2\x80\xA6";  // …

// A character the font lacks takes the width the text metric gives it: one em.
constexpr double missingAdvanceEm = 1.0;

// What a shaped line draws: glyphs, or one box for a character the font has no glyph for.
struct Piece {
    bool missing = false;
    unsigned glyph = 0;
    double x = 0;  // pixels from the line's start
    double yOffset = 0;
    // Byte offset into the shaped string, by which draw() looks up the colour.
    std::uint32_t cluster = 0;
};

struct ShapedLine {
    std::vector<Piece> pieces;
    double width = 0;  // pixels
};

// The glyphs of one cluster (a character with its marks, or an emoji sequence) stand or fall
// together: one missing glyph makes the whole cluster a box.
ShapedLine shapeLine(std::string_view text, double pixelSize) {
    std::vector<Font::PlacedGlyph> glyphs = Font::shared().shape(text, pixelSize);
    ShapedLine line;
    for (std::size_t first = 0; first < glyphs.size();) {
        std::size_t end = first;
        bool missing = false;
        // Glyphs of a cluster are taken to be adjacent; the run ends where the cluster value
        // changes.
        while (end < glyphs.size() && glyphs[end].cluster == glyphs[first].cluster) {
            missing = missing || glyphs[end].id == 0;
            ++end;
        }
        if (missing) {
            line.pieces.push_back({true, 0, line.width, 0, glyphs[first].cluster});
            line.width += missingAdvanceEm * pixelSize;
        } else {
            for (std::size_t i = first; i < end; ++i) {
                // The offsets move only this glyph, while the advance moves the position for those
                // after it, so a mark can sit over its base without shifting the rest of the line.
                line.pieces.push_back({false, glyphs[i].id, line.width + glyphs[i].xOffset, glyphs[i].yOffset,
                                       glyphs[i].cluster});
                line.width += glyphs[i].advance;
            }
        }
        first = end;
    }
    return line;
}

// The colour of every byte of the text, from the style's UTF-16 ranges.
std::vector<Color> byteColors(std::string_view text, const TextStyle& style) {
    std::vector<Color> colors(text.size(), style.color);
    if (style.colors.empty()) {
        return colors;
    }
    const auto length = static_cast<int32_t>(text.size());
    // Runs alongside the byte offset. In "é😀b" the characters start at bytes 0, 2 and 6 but at
    // units 0, 1 and 3, so a range at unit 3 colours byte 6.
    std::size_t unit = 0;
    for (int32_t offset = 0; offset < length;) {
        int32_t start = offset;
        UChar32 codePoint = 0;
        U8_NEXT(text.data(), offset, length, codePoint);
        for (const TextColorRange& part : style.colors) {
            // Tested at a character's first unit and applied to all its bytes; where ranges
            // overlap, the later one in the list wins.
            if (unit >= part.range.location && unit < part.range.end()) {
                std::fill(colors.begin() + start, colors.begin() + offset, part.color);
            }
        }
        // Code points above 0xFFFF need a surrogate pair. A malformed sequence is negative and
        // counts as one unit.
        unit += codePoint > 0xFFFF ? 2 : 1;
    }
    return colors;
}

double alignedX(const Rect& box, double width, TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Center:
            return box.minX() + (box.width() - width) / 2;
        case TextAlignment::Right:
            return box.maxX() - width;
        case TextAlignment::Left:
        case TextAlignment::Justified:
        case TextAlignment::Natural:
            break;
    }
    return box.minX();
}

// For centred text, a box 50 high at font size 17 has lines of 20.4 and holds 2. The small addend
// keeps a height meant for exactly 3 lines from rounding down to 2. Text placed at the top is
// limited only by numberOfLines. The result is at least 1, which linesFor() relies on.
int linesShown(const Rect& box, const TextStyle& style, double fontSize) {
    int limit = style.numberOfLines > 0 ? style.numberOfLines : std::numeric_limits<int>::max();
    if (style.placement == TextStyle::Placement::Center) {
        // A label shows the lines its height holds, and at least one.
        int fitting = static_cast<int>(std::floor(box.height() / TextMetrics::lineHeight(fontSize) + 1e-9));
        limit = std::min(limit, std::max(1, fitting));
    }
    return limit;
}

}  // namespace

double TextPainter::fontSizeFor(std::string_view text, const Rect& box, const TextStyle& style) {
    if (!style.shrinksToFit || style.numberOfLines != 1 || box.width() <= 0) {
        return style.fontSize;
    }
    double width = TextMetrics::widthOfText(text, style.fontSize);
    // The metric's width is proportional to the font size, so one division is enough: text 200
    // wide at size 20 in a box 100 wide is drawn at size 10.
    return width > box.width() ? style.fontSize * box.width() / width : style.fontSize;
}

std::vector<TextPainter::Line> TextPainter::linesFor(std::string_view text, const Rect& box,
                                                     const TextStyle& style) {
    const double fontSize = fontSizeFor(text, box, style);
    // Laid out without a line limit, since the full count is what tells whether anything was cut
    // off.
    TextMetrics::Layout layout = TextMetrics::layout(text, fontSize, box.width());
    const auto shown = static_cast<std::size_t>(linesShown(box, style, fontSize));
    std::vector<Line> lines;
    for (std::size_t i = 0; i < layout.lines.size() && i < shown; ++i) {
        lines.push_back({layout.starts[i], layout.lines[i].size(), false});
    }
    if (layout.lines.size() > shown) {
        // Refills the last line from its start instead of shortening the wrapped one, so it can
        // take in part of a word that had moved to the next line.
        lines.back() = cutWithEllipsis(text, lines.back().start, fontSize, box.width());
    }
    return lines;
}

// The rest of the paragraph from `start`, as many characters as fit before the ellipsis.
TextPainter::Line TextPainter::cutWithEllipsis(std::string_view text, std::size_t start, double fontSize,
                                               double width) {
    // With no further "\n" find() returns npos, and the minimum turns that into the end of the
    // text.
    std::size_t paragraphEnd = std::min(text.find('\n', start), text.size());
    // At font size 10 the ellipsis takes 10, so a width of 40 leaves 30: five ASCII characters
    // (27.5) fit, a sixth (33) does not. In a box narrower than the ellipsis the room is negative
    // and the ellipsis stands alone.
    double room = width - TextMetrics::widthOfText(ellipsis, fontSize);
    Line line{start, 0, true};
    for (const std::string& character : Utf16::characters(text.substr(start, paragraphEnd - start))) {
        double used = TextMetrics::widthOfText(text.substr(start, line.length + character.size()), fontSize);
        if (used > room) {
            break;
        }
        line.length += character.size();
    }
    return line;
}

void TextPainter::draw(GraphicsContext& context, std::string_view text, const Rect& box,
                       const TextStyle& style) {
    Font& font = Font::shared();
    if (text.empty() || !font.isAvailable()) {
        return;
    }
    const double fontSize = fontSizeFor(text, box, style);
    const double scale = context.deviceScale();
    // Shaping and bitmaps use device pixels; dividing by scale brings widths and positions back to
    // points.
    const double pixelSize = fontSize * scale;
    const double lineHeight = TextMetrics::lineHeight(fontSize);
    const double ascender = font.ascender(fontSize);
    const double textHeight = ascender + font.descender(fontSize);
    const std::vector<Line> lines = linesFor(text, box, style);
    const std::vector<Color> colors = byteColors(text, style);
    const double blockHeight = static_cast<double>(lines.size()) * lineHeight;
    double top = style.placement == TextStyle::Placement::Center ? box.midY() - blockHeight / 2 : box.minY();

    for (const Line& line : lines) {
        std::string shown(text.substr(line.start, line.length));
        if (line.ellipsis) {
            shown += ellipsis;
        }
        ShapedLine shaped = shapeLine(shown, pixelSize);
        const double x = alignedX(box, shaped.width / scale, style.alignment);
        // The difference between the line height and the font's own height is split evenly above
        // and below the glyphs.
        const double baseline = top + (lineHeight - textHeight) / 2 + ascender;
        const Point pen = context.devicePoint({x, baseline});
        for (const Piece& piece : shaped.pieces) {
            // The ellipsis is not part of the text, so its cluster lies past the line's bytes and
            // is pulled back to the last one: it takes the colour of the character before it.
            std::size_t at = std::min<std::size_t>(piece.cluster, line.length == 0 ? 0 : line.length - 1);
            const Color color = line.start + at < colors.size() ? colors[line.start + at] : style.color;
            if (piece.missing) {
                // At font size 20 the box starts 2 in, is 16 wide within its advance of 20, and
                // reaches from 16 above the baseline to 1 below.
                const Rect placeholder =
                    Rect::make(x + piece.x / scale + 0.1 * fontSize, baseline - 0.8 * fontSize,
                               0.8 * fontSize, 0.85 * fontSize);
                context.strokeBorder(placeholder, std::max(1 / scale, 0.07 * fontSize), 0, color);
                continue;
            }
            const Font::Bitmap& bitmap = font.glyphBitmap(piece.glyph, pixelSize, style.bold);
            // A glyph without ink, such as a space, has nothing to paint; its advance is already
            // in the positions of the pieces after it.
            if (bitmap.width > 0 && bitmap.height > 0) {
                context.fillCoverage(static_cast<int>(std::lround(pen.x + piece.x)) + bitmap.left,
                                     static_cast<int>(std::lround(pen.y + piece.yOffset)) - bitmap.top,
                                     bitmap.width, bitmap.height, bitmap.coverage.data(), bitmap.width,
                                     color);
            }
        }
        top += lineHeight;
    }
}

}  // namespace kit
