#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An HTTP request as a caller prepares it before sending: the transport's `urlRequest`.
struct UrlRequest {
    std::string url;
    std::string method = "GET";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // Replaces a header of the same name (case-insensitive) or adds it.
    void setValue(std::string_view field, std::string value);
};
