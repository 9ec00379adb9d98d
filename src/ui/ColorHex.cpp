/*
 * Turns hexadecimal text into a colour. The text is trimmed and put in upper case, loses its
 * prefix, and must then be exactly six units long, read as red, green and blue pairs. A wrong
 * length gives the clear colour, but a character that is not hex only ends its own pair early.
 */
#include "ColorHex.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstdint>

#include "kit/ui/Utf16.h"

namespace {

std::u16string trimmedUpperCase(const std::string& text) {
    std::u16string units = kit::Utf16::fromUtf8(text);
    auto isBlank = [](char16_t unit) { return u_isUWhiteSpace(unit) != 0; };
    auto begin = std::find_if_not(units.begin(), units.end(), isBlank);
    // The backward search stops at `begin`, so a text of blanks only gives an empty string.
    auto end = std::find_if_not(units.rbegin(), std::make_reverse_iterator(begin), isBlank).base();
    std::u16string trimmed(begin, end);
    for (char16_t& unit : trimmed) {
        if (unit >= u'a' && unit <= u'z') {
            unit = static_cast<char16_t>(unit - u'a' + u'A');
        }
    }
    return trimmed;
}

int hexDigit(char16_t unit) {
    if (unit >= u'0' && unit <= u'9') {
        return unit - u'0';
    }
    if (unit >= u'A' && unit <= u'F') {
        return unit - u'A' + 10;
    }
    return -1;
}

// Reads the pair as a scanner would: digits up to the first one that is not hex.
int pairValue(std::u16string_view pair) {
    // "1F" gives 1 * 16 + 15 = 31, "5G" gives 5 and "G5" gives 0.
    int value = 0;
    for (char16_t unit : pair) {
        int digit = hexDigit(unit);
        if (digit < 0) {
            break;
        }
        value = value * 16 + digit;
    }
    return value;
}

float channel(std::u16string_view pair) {
    return static_cast<float>(pairValue(pair)) / 255.0f;
}

}  // namespace

kit::Color ColorHex::colorWithHexString(const std::string& text) {
    return colorWithHexString(text, 1.0);
}

kit::Color ColorHex::colorWithHexString(const std::string& text, double alpha) {
    std::u16string digits = trimmedUpperCase(text);
    if (digits.size() < 6) {
        return kit::Color::clear();
    }
    // The upper case form is enough, as the text was converted above. This prefix and "#" are
    // tested in turn, so a text starting "0X#" loses both.
    if (digits.starts_with(u"0X")) {
        digits.erase(0, 2);
    }
    if (digits.starts_with(u"#")) {
        digits.erase(0, 1);
    }
    // Checked again without the prefix: "0X1F62" passes the first test with six units but has only
    // four digits left.
    if (digits.size() != 6) {
        return kit::Color::clear();
    }
    std::u16string_view view(digits);
    return kit::Color::rgba(channel(view.substr(0, 2)), channel(view.substr(2, 2)),
                            channel(view.substr(4, 2)), alpha);
}
