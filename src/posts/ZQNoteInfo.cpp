/*
 * Reads and adjusts records whose fields are kept as the server's text. Counts are turned into
 * numbers only for the change and stored as text again. The support flag and its count move
 * together through toggleSupport, which setSupported calls only on a real change.
 */
#include "posts/ZQNoteInfo.h"

#include <algorithm>
#include <array>

namespace {

// A count the user lowers never goes below 0, whatever the server listed.
std::string movedCount(const kit::Value& count, std::int64_t delta) {
    return std::to_string(std::max<std::int64_t>(0, count.intValue() + delta));
}

}  // namespace

std::vector<std::string> ZQNoteInfo::commaList(const kit::Value& joined) {
    const std::string text = joined.text();
    std::vector<std::string> parts;
    if (text.empty()) {
        return parts;
    }
    std::size_t start = 0;
    for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    // The rest after the last comma is kept even if empty, so "a,,b" gives three parts and "a,"
    // gives two.
    parts.push_back(text.substr(start));
    return parts;
}

std::string ZQNoteInfo::countText(const kit::Value& count) {
    const std::int64_t value = count.intValue();
    return value == 0 ? std::string() : count.text();
}

std::vector<std::string> ZQNoteInfo::previewLines() const {
    const std::array<const kit::Value*, 5> series{&comment0, &comment1, &comment2, &comment3, &comment4};
    std::vector<std::string> lines;
    for (const kit::Value* line : series) {
        if (line->isNil()) {
            break;
        }
        lines.push_back(line->text());
    }
    return lines;
}

void ZQNoteInfo::toggleSupport() {
    // Read before the flag is overwritten, since the count's direction depends on the old state.
    const bool wasSupported = supported();
    isSupport = wasSupported ? "0" : "1";
    supportCount = movedCount(supportCount, wasSupported ? -1 : 1);
}

void ZQNoteInfo::setSupported(bool wanted) {
    // Repeating an answer is harmless: an unsupported record with count 4 goes to 5, and stays at
    // 5 the second time.
    if (supported() != wanted) {
        toggleSupport();
    }
}

void ZQNoteInfo::moveCommentCount(std::int64_t delta) {
    commentCount = movedCount(commentCount, delta);
}
