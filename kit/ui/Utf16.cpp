/*
 * Converts between UTF-8 and UTF-16 through ICU strings, so callers who hold UTF-8 can measure,
 * cut and replace by UTF-16 units. The UTF-8 operations decode the whole text first, so their cost
 * grows with the text and not with the range asked for. Ranges are clamped before use: one that
 * reaches past the end is shortened or emptied instead of failing. The grapheme iterator is the
 * one thing kept between calls, separately for each thread.
 */
#include "kit/ui/Utf16.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>

namespace kit {

namespace {

icu::UnicodeString unicode(std::string_view text) {
    // ICU counts in int32_t, hence the casts here and below. Malformed bytes come out as U+FFFD
    // and do not fail.
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Making a break iterator loads its rules; one per thread serves every call.
icu::BreakIterator* characterBreaks() {
    // The iterator carries its text and position, so threads must not share one. A failed creation
    // leaves null for the rest of the thread, as the initializer runs once.
    thread_local std::unique_ptr<icu::BreakIterator> breaks = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return breaks.get();
}

// With length 5, {3, 10} becomes {3, 2} and {9, 1} becomes {5, 0}. Since start never exceeds
// length, the subtraction cannot wrap, and location + length is never summed.
Range clamp(Range range, std::size_t length) {
    std::size_t start = std::min(range.location, length);
    return {start, std::min(range.length, length - start)};
}

}  // namespace

std::u16string Utf16::fromUtf8(std::string_view text) {
    icu::UnicodeString units = unicode(text);
    return {units.getBuffer(), static_cast<std::size_t>(units.length())};
}

std::string Utf16::toUtf8(std::u16string_view units) {
    return utf8(icu::UnicodeString(units.data(), static_cast<int32_t>(units.size())));
}

std::size_t Utf16::length(std::string_view text) {
    return static_cast<std::size_t>(unicode(text).length());
}

std::string Utf16::substring(std::string_view text, Range range) {
    icu::UnicodeString units = unicode(text);
    Range cut = clamp(range, static_cast<std::size_t>(units.length()));
    // tempSubString() borrows the buffer of `units`, so it is used up within this expression.
    return utf8(units.tempSubString(static_cast<int32_t>(cut.location), static_cast<int32_t>(cut.length)));
}

std::string Utf16::prefix(std::string_view text, std::size_t count) {
    icu::UnicodeString units = unicode(text);
    auto end = static_cast<int32_t>(std::min(count, static_cast<std::size_t>(units.length())));
    // In "a" followed by an emoji (3 units), a count of 2 would end on the lead surrogate at index
    // 1; `end` drops to 1 and "a" remains.
    if (end > 0 && end < units.length() && U16_IS_LEAD(units.charAt(end - 1))) {
        --end;
    }
    return utf8(units.tempSubString(0, end));
}

std::string Utf16::replace(std::string_view text, Range range, std::string_view replacement) {
    icu::UnicodeString units = unicode(text);
    Range cut = clamp(range, static_cast<std::size_t>(units.length()));
    // An empty range inserts at its location, and a location past the end appends.
    units.replace(static_cast<int32_t>(cut.location), static_cast<int32_t>(cut.length), unicode(replacement));
    return utf8(units);
}

std::vector<std::string> Utf16::characters(std::string_view text) {
    icu::UnicodeString units = unicode(text);
    icu::BreakIterator* breaks = characterBreaks();
    std::vector<std::string> out;
    if (!breaks) {
        out.push_back(std::string(text));
        return out;
    }
    // The iterator reads `units` in place, so the string must stay unchanged during the walk.
    breaks->setText(units);
    int32_t start = breaks->first();
    // Neighbouring boundaries enclose one character: "ab" has 0, 1 and 2, giving (0,1) and (1,2).
    // An empty text ends at once with no characters.
    for (int32_t end = breaks->next(); end != icu::BreakIterator::DONE; start = end, end = breaks->next()) {
        out.push_back(utf8(units.tempSubString(start, end - start)));
    }
    return out;
}

bool Utf16::isBlank(std::u16string_view units) {
    for (std::size_t index = 0; index < units.size(); ++index) {
        UChar32 point = units[index];
        // A pair is judged as one code point and its trail skipped. An unpaired surrogate is
        // tested as it stands and is not blank.
        if (U16_IS_LEAD(units[index]) && index + 1 < units.size() && U16_IS_TRAIL(units[index + 1])) {
            point = U16_GET_SUPPLEMENTARY(units[index], units[index + 1]);
            ++index;
        }
        if (!u_isblank(point)) {
            return false;
        }
    }
    return true;
}

}  // namespace kit
