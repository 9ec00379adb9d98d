/*
 * Measures text and breaks it into lines by arithmetic alone, without a font. The text is split
 * into characters, layout() groups them into words, spaces, breaks and single wide characters, and
 * a LineFiller places these one after another. The filler collects line strings, byte starts and
 * widths in parallel, and finish() closes the last line, so it must be called once, after all the
 * input.
 */
#include "kit/ui/TextMetrics.h"

#include <algorithm>

#include <unicode/utf8.h>

namespace kit {

namespace {

// The bytes are a view into the caller's text, not a copy; LineFiller derives byte offsets from
// their address, so they must point into the same text it was given.
struct Character {
    std::string_view bytes;
    bool ascii;
};

// Malformed UTF-8 counts as one wide character per bad sequence, never as a crash.
std::vector<Character> charactersOf(std::string_view text) {
    std::vector<Character> characters;
    int32_t length = static_cast<int32_t>(text.size());
    int32_t offset = 0;
    while (offset < length) {
        int32_t start = offset;
        UChar32 codePoint = 0;
        // Moves offset past one code point and yields a negative value for a malformed sequence,
        // hence the lower bound in the ASCII test below.
        U8_NEXT(text.data(), offset, length, codePoint);
        characters.push_back({text.substr(start, offset - start), codePoint >= 0 && codePoint < 0x80});
    }
    return characters;
}

double widthOf(const Character& character, double fontSize) {
    return fontSize * (character.ascii ? TextMetrics::asciiWidthFactor : TextMetrics::otherWidthFactor);
}

// Punctuation counts as part of the word, so "end," is never split before the comma unless it is
// too long for a line.
bool isWordCharacter(const Character& character) {
    return character.ascii && character.bytes != " " && character.bytes != "\n";
}

// Fills lines greedily, one unbreakable piece (an ASCII word or a single other character) at a time.
class LineFiller {
  public:
    LineFiller(std::string_view text, double fontSize, double maxWidth)
        : text_(text), fontSize_(fontSize), maxWidth_(maxWidth) {}

    // At font size 10 and width 30, "hello" takes 27.5 and the space after it brings the line to
    // 33. "you" (16.5) no longer fits, so wrap() drops the space, closes the line at 27.5 and
    // "you" starts the next.
    void addPiece(const std::vector<Character>& piece) {
        double width = 0;
        for (const auto& character : piece) {
            width += widthOf(character, fontSize_);
        }
        if (!fits(width) && !line_.empty()) {
            wrap();
        }
        for (const auto& character : piece) {
            // Takes effect inside a word wider than a whole line. The test for an empty line lets
            // a character wider than the limit stand alone instead of wrapping forever.
            if (!fits(widthOf(character, fontSize_)) && !line_.empty()) {
                wrap();
            }
            append(character);
        }
    }
    // Spaces are added without a fit test, so a line can exceed the limit until wrap() trims it.
    // Spaces before a "\n" or at the end of the text stay and count in the width.
    void addSpace(const Character& space) {
        // A line made by wrapping does not start with the space that caused it.
        if (!(wrapped_ && line_.empty())) {
            append(space);
        }
    }
    void breakLine() {
        finishLine();
        // After an explicit break, leading spaces are the writer's own and are kept.
        wrapped_ = false;
    }
    TextMetrics::Layout finish(int maxLines) {
        finishLine();
        // Cut before the widest line is sought, so lines that are dropped do not widen the size.
        if (maxLines > 0 && layout_.lines.size() > static_cast<std::size_t>(maxLines)) {
            layout_.lines.resize(static_cast<std::size_t>(maxLines));
            layout_.starts.resize(static_cast<std::size_t>(maxLines));
            widths_.resize(static_cast<std::size_t>(maxLines));
        }
        for (double width : widths_) {
            layout_.size.width = std::max(layout_.size.width, width);
        }
        layout_.size.height = static_cast<double>(layout_.lines.size()) * TextMetrics::lineHeight(fontSize_);
        return layout_;
    }

  private:
    bool fits(double width) const { return maxWidth_ <= 0 || lineWidth_ + width <= maxWidth_; }
    void append(const Character& character) {
        if (line_.empty()) {
            lineStart_ = static_cast<std::size_t>(character.bytes.data() - text_.data());
        }
        end_ = static_cast<std::size_t>(character.bytes.data() - text_.data()) + character.bytes.size();
        line_.append(character.bytes);
        lineWidth_ += widthOf(character, fontSize_);
    }
    void wrap() {
        while (!line_.empty() && line_.back() == ' ') {
            line_.pop_back();
            lineWidth_ -= fontSize_ * TextMetrics::asciiWidthFactor;
        }
        finishLine();
        wrapped_ = true;
    }
    void finishLine() {
        layout_.lines.push_back(line_);
        // An empty line has no first character and takes the end of the last one appended:
        // "a\n\nb" gives the starts 0, 1 and 3.
        layout_.starts.push_back(line_.empty() ? end_ : lineStart_);
        widths_.push_back(lineWidth_);
        line_.clear();
        lineWidth_ = 0;
    }

    std::string_view text_;
    double fontSize_;
    double maxWidth_;
    std::string line_;
    std::size_t lineStart_ = 0;
    std::size_t end_ = 0;
    double lineWidth_ = 0;
    bool wrapped_ = false;
    std::vector<double> widths_;
    TextMetrics::Layout layout_;
};

}  // namespace

double TextMetrics::widthOfText(std::string_view text, double fontSize) {
    double width = 0;
    for (const auto& character : charactersOf(text)) {
        if (character.bytes != "\n") {
            width += widthOf(character, fontSize);
        }
    }
    return width;
}

TextMetrics::Layout TextMetrics::layout(std::string_view text, double fontSize, double maxWidth,
                                        int maxLines) {
    // Empty text has no lines and no height, whereas "\n" yields two empty lines.
    if (text.empty()) {
        return {};
    }
    auto characters = charactersOf(text);
    LineFiller filler(text, fontSize, maxWidth);
    for (std::size_t i = 0; i < characters.size();) {
        const Character& character = characters[i];
        if (character.bytes == "\n") {
            filler.breakLine();
            ++i;
        } else if (character.bytes == " ") {
            filler.addSpace(character);
            ++i;
        } else if (isWordCharacter(character)) {
            std::size_t end = i;
            while (end < characters.size() && isWordCharacter(characters[end])) {
                ++end;
            }
            filler.addPiece({characters.begin() + static_cast<std::ptrdiff_t>(i),
                             characters.begin() + static_cast<std::ptrdiff_t>(end)});
            i = end;
        } else {
            filler.addPiece({character});
            ++i;
        }
    }
    return filler.finish(maxLines);
}

}  // namespace kit
