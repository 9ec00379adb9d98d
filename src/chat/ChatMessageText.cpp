/*
 * Splits message text for drawing and compares message times. getImageRange separates bracketed
 * tokens from plain text, and glyphs then cuts a plain piece into the units that are drawn one by
 * one, using isContainsEmoji to decide which neighbours stay together. Character work is done in
 * UTF-16 units, while tokens and ordinary times are handled directly as bytes.
 */
#include "chat/ChatMessageText.h"

#include <algorithm>
#include <array>

#include "kit/foundation/Value.h"
#include "kit/ui/Utf16.h"

namespace {

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool isEmojiStarter(char16_t unit) {
    static constexpr std::array<char16_t, 11> singles = {0x00A9, 0x00AE, 0x231A, 0x2934, 0x2935, 0x2B1B,
                                                         0x2B1C, 0x2B50, 0x2B55, 0x3030, 0x303D};
    if ((unit >= 0x2B05 && unit <= 0x2B07) || (unit >= 0x3297 && unit <= 0x3299)) {
        return true;
    }
    return std::find(singles.begin(), singles.end(), unit) != singles.end();
}

// The sequence must not be empty, because its first unit is read unchecked.
bool sequenceIsEmoji(std::u16string_view sequence) {
    const char16_t first = sequence[0];
    if (isHighSurrogate(first)) {
        if (sequence.size() < 2) {
            return false;
        }
        // For the units D83D DE00 this gives 0x10000 + 0xF400 + 0x200 = 0x1F600, which lies inside
        // the range below.
        const char32_t codePoint = 0x10000 + ((first - 0xD800) << 10) + (sequence[1] - 0xDC00);
        return codePoint >= 0x1D000 && codePoint <= 0x1F77F;
    }
    if (isEmojiStarter(first)) {
        return true;
    }
    // U+20E3 is the combining keycap, so a digit followed by it counts as an emoji.
    return sequence.size() > 1 && sequence[1] == 0x20E3;
}

}  // namespace

std::vector<std::string> ChatMessageText::getImageRange(std::string_view text) {
    std::vector<std::string> pieces;
    while (!text.empty()) {
        const std::size_t open = text.find('[');
        // Without a "[" the result is npos as well, so one test below covers both a missing and an
        // unclosed bracket, and the rest stays plain text.
        const std::size_t close = open == std::string_view::npos ? open : text.find(']', open);
        if (close == std::string_view::npos) {
            pieces.emplace_back(text);
            break;
        }
        if (open > 0) {
            pieces.emplace_back(text.substr(0, open));
        }
        // The search for "]" starts at the "[", so a stray earlier one is ordinary text: "a]b[c]d"
        // gives "a]b", "[c]" and "d".
        pieces.emplace_back(text.substr(open, close - open + 1));
        text.remove_prefix(close + 1);
    }
    return pieces;
}

bool ChatMessageText::isToken(std::string_view piece) {
    return piece.size() >= 2 && piece.front() == '[' && piece.back() == ']';
}

bool ChatMessageText::isContainsEmoji(std::string_view text) {
    for (const std::string& character : kit::Utf16::characters(text)) {
        const std::u16string units = kit::Utf16::fromUtf8(character);
        if (!units.empty() && sequenceIsEmoji(units)) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> ChatMessageText::glyphs(std::string_view text) {
    const std::u16string units = kit::Utf16::fromUtf8(text);
    std::vector<std::string> result;
    for (std::size_t j = 0; j < units.size(); ++j) {
        std::size_t length = 1;
        if (j + 1 < units.size()) {
            const std::u16string pair = units.substr(j, 2);
            // A pair of surrogates is one character even outside the emoji ranges; cutting it
            // would draw two broken halves.
            const bool surrogatePair = isHighSurrogate(units[j]) && isLowSurrogate(units[j + 1]);
            if (surrogatePair || isContainsEmoji(kit::Utf16::toUtf8(pair))) {
                length = 2;
            }
        }
        result.push_back(kit::Utf16::toUtf8(std::u16string_view(units).substr(j, length)));
        // The loop itself adds one, so a pair moves on by two units in all.
        j += length - 1;
    }
    return result;
}

bool ChatMessageText::isSameMinute(std::string_view time, std::string_view previousTime) {
    constexpr std::size_t minuteEnd = 16;
    const auto isAscii = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char byte) { return (byte & 0x80) == 0; });
    };
    // Times are ASCII: their bytes are their UTF-16 units, and no conversion is needed.
    if (!isAscii(time.substr(0, minuteEnd)) || !isAscii(previousTime.substr(0, minuteEnd))) {
        return isSameMinuteOfText(time, previousTime);
    }
    // In "2024-05-01 09:07:30" the hour is at 11 and the minute at 14, so 16 characters are
    // needed. A shorter time never matches, which also keeps the substr calls below within the
    // text.
    if (time.size() < minuteEnd || previousTime.size() < minuteEnd) {
        return false;
    }
    const auto hour = [](std::string_view text) {
        return kit::Value(std::string(text.substr(11, 2))).intValue();
    };
    // Hours are compared as numbers, minutes as text.
    return hour(time) == hour(previousTime) && time.substr(14, 2) == previousTime.substr(14, 2);
}

bool ChatMessageText::isSameMinuteOfText(std::string_view time, std::string_view previousTime) {
    // A character of several bytes would shift byte offsets, so the length and both positions are
    // counted in UTF-16 units here.
    if (kit::Utf16::length(time) < 16 || kit::Utf16::length(previousTime) < 16) {
        return false;
    }
    const auto hour = [](std::string_view text) {
        return kit::Value(kit::Utf16::substring(text, {11, 2})).intValue();
    };
    const auto minute = [](std::string_view text) { return kit::Utf16::substring(text, {14, 2}); };
    return hour(time) == hour(previousTime) && minute(time) == minute(previousTime);
}
