/*
 * Sets request headers by name, ignoring case: "content-type" after "Content-Type" replaces the
 * value but keeps the first spelling and position.
 */
#include "net/UrlRequest.h"

#include <algorithm>
#include <cctype>

namespace {
bool sameField(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}
}  // namespace

void UrlRequest::setValue(std::string_view field, std::string value) {
    auto found =
        std::ranges::find_if(headers, [&](const auto& header) { return sameField(header.first, field); });
    // Only the first match is overwritten; a new name goes last.
    if (found != headers.end()) {
        found->second = std::move(value);
    } else {
        headers.emplace_back(std::string(field), std::move(value));
    }
}
