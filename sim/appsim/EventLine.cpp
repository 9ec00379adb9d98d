/*
 * Splits a script line into words and remembers where each began, so that arguments can be read
 * one by one or as the untouched rest of the line. parse cuts the line once, and the other methods
 * work on its trimmed text without the comment. Word 0 is the event, so argument n is word n + 1.
 */
#include "EventLine.h"

#include <charconv>
#include <cmath>

#include "kit/foundation/Trimmed.h"

namespace {

// The blanks of an event line: those of std::isspace in the C locale.
constexpr std::string_view spaces = " \t\n\v\f\r";

bool isSpace(char c) {
    return spaces.find(c) != std::string_view::npos;
}

std::string_view withoutComment(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A # inside a word stays: "a#b" is kept whole, while "a #b" is cut to "a ".
        if (text[at] == '#' && (at == 0 || isSpace(text[at - 1]))) {
            return text.substr(0, at);
        }
    }
    return text;
}

}  // namespace

std::optional<EventLine> EventLine::parse(std::string_view text) {
    EventLine line;
    line.text_ = kit::trimmed(withoutComment(text), spaces);
    const std::string& kept = line.text_;
    for (std::size_t at = 0; at < kept.size();) {
        if (isSpace(kept[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < kept.size() && !isSpace(kept[end])) {
            ++end;
        }
        line.words_.push_back(kept.substr(at, end - at));
        line.starts_.push_back(at);
        at = end;
    }
    if (line.words_.empty()) {
        return std::nullopt;
    }
    return line;
}

std::string EventLine::textAfter(std::size_t skipped) const {
    // Passes over the event and the skipped arguments: for "type name a  b", skipped = 1 starts at
    // word 2 and gives "a  b" with both spaces.
    std::size_t word = skipped + 1;
    return word < starts_.size() ? text_.substr(starts_[word]) : std::string();
}

std::optional<std::vector<std::string>> EventLine::quotedArguments(std::size_t skipped) const {
    std::vector<std::string> arguments;
    // Empty means that no word has begun, which differs from a begun word without characters; this
    // is how "" becomes an argument.
    std::optional<std::string> word;
    bool quoted = false;
    for (char c : textAfter(skipped)) {
        if (isSpace(c) && !quoted) {
            if (word) {
                arguments.push_back(std::move(*word));
                word.reset();
            }
            continue;
        }
        if (!word) {
            word.emplace();
        }
        if (c == '"') {
            quoted = !quoted;
        } else {
            word->push_back(c);
        }
    }
    if (quoted) {
        return std::nullopt;
    }
    if (word) {
        arguments.push_back(std::move(*word));
    }
    return arguments;
}

std::optional<double> EventLine::number(std::size_t index) const {
    const std::string& word = argument(index);
    double value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character that does not fit, so "12x" is refused by the end
    // test. It also reads "inf" and "nan", which isfinite turns away.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<long long> EventLine::integer(std::size_t index) const {
    const std::string& word = argument(index);
    long long value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

bool EventLine::isNumeric(std::size_t index) const {
    const std::string& word = argument(index);
    double value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return (error == std::errc() || error == std::errc::result_out_of_range) &&
           end == word.data() + word.size();
}
