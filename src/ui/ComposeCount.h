#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The count the compose and search helpers keep of a text: its UTF-16 units, or 0 for a text of
// blanks only (ideographic blanks too), which counts as nothing typed.
class ComposeCount {
  public:
    // The count of `text`; a text past `maxCount` units is first cut there through `cut`.
    static std::int64_t of(const std::string& text, std::int64_t maxCount,
                           const std::function<void(const std::string&)>& cut);
};
