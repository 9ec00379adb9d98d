#pragma once

#include <string_view>

namespace kit {

// The text without the characters of `blanks` at its two ends. Callers differ on what counts as
// blank (a reply's field, a line typed by hand), so each names its own set.
std::string_view trimmed(std::string_view text, std::string_view blanks);

}  // namespace kit
