/*
 * Finds the first and last characters to keep and returns a view into the caller's text, which
 * must outlive it.
 */
#include "kit/foundation/Trimmed.h"

namespace kit {

std::string_view trimmed(std::string_view text, std::string_view blanks) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return text.substr(text.size());
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace kit
