#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One line of a device script: an event word and its arguments, split at spaces. A `#` at the
// start or after a space begins a comment.
class EventLine {
  public:
    // Nothing for a blank line or a comment alone.
    static std::optional<EventLine> parse(std::string_view text);

    const std::string& event() const { return words_.front(); }
    std::size_t argumentCount() const { return words_.size() - 1; }
    const std::string& argument(std::size_t index) const { return words_.at(index + 1); }
    // The argument as a number; nothing when it is not one, entirely.
    std::optional<double> number(std::size_t index) const;
    std::optional<long long> integer(std::size_t index) const;
    // Whether the argument is written as a number, however large or small ("1e999", "nan" too),
    // so a number out of an event's range is told apart from a word.
    bool isNumeric(std::size_t index) const;
    // The line as written after the first `skipped` arguments (free text such as a title or JSON).
    std::string textAfter(std::size_t skipped) const;
    // The arguments after the first `skipped`, where a "double-quoted" part keeps its spaces (the
    // quotes go, "" alone is an empty argument); nothing when a quote is left open.
    std::optional<std::vector<std::string>> quotedArguments(std::size_t skipped) const;
    const std::string& text() const { return text_; }

  private:
    std::string text_;
    std::vector<std::string> words_;
    // Where each word starts in the text.
    std::vector<std::size_t> starts_;
};
