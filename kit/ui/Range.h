#pragma once

#include <cstddef>

namespace kit {

// A run of UTF-16 code units of a text: where it starts and how many units it covers.
struct Range {
    std::size_t location = 0;
    std::size_t length = 0;

    std::size_t end() const { return location + length; }
    bool operator==(const Range&) const = default;
};

}  // namespace kit
