#pragma once

#include <compare>
#include <string>

namespace kit {

// A row of a table: its section and its row within the section.
struct IndexPath {
    int section = 0;
    int row = 0;

    static IndexPath forRow(int row, int section) { return {section, row}; }
    auto operator<=>(const IndexPath&) const = default;
    // Appended piece by piece: GCC 12 at -O3 raises a false -Wrestrict inside
    // `const char* + std::string`.
    std::string description() const {
        std::string text = "[";
        text += std::to_string(section);
        text += ',';
        text += std::to_string(row);
        text += ']';
        return text;
    }
};

}  // namespace kit
