/*
 * Reads and writes hand-back URLs with libcurl. parse lets curl split the URL, then cuts the query
 * into pairs and decodes each one; make does the reverse, encoding names and values as it joins
 * them. The small helpers copy curl's text into strings and release curl's memory.
 */
#include "kit/clients/HandBackUrl.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace kit {

namespace {
struct UrlHandleDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
struct CurlTextDeleter {
    void operator()(char* text) const { curl_free(text); }
};
using CurlText = std::unique_ptr<char, CurlTextDeleter>;

std::string part(CURLU* handle, CURLUPart which) {
    char* raw = nullptr;
    // With no flags the part comes back still percent-encoded, so an encoded "&" or "=" inside a
    // value cannot be mistaken for a separator in parse.
    if (curl_url_get(handle, which, &raw, 0) != CURLUE_OK) {
        return {};
    }
    CurlText text(raw);
    return text ? std::string(text.get()) : std::string();
}

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// Both curl calls read a length of 0 as "up to the terminating zero", so empty text stays here.
std::string unescaped(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    int length = 0;
    CurlText decoded(curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length));
    // The length comes from curl, because decoded text may contain a zero byte (%00) that would
    // otherwise end it early.
    return decoded ? std::string(decoded.get(), static_cast<std::size_t>(length)) : std::string();
}

std::string escaped(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    CurlText encoded(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
    return encoded ? std::string(encoded.get()) : std::string();
}
}  // namespace

std::optional<HandBackUrl> HandBackUrl::parse(std::string_view text) {
    std::unique_ptr<CURLU, UrlHandleDeleter> handle(curl_url());
    // curl needs zero-terminated text, which a string_view does not promise.
    std::string owned(text);
    if (!handle ||
        curl_url_set(handle.get(), CURLUPART_URL, owned.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return std::nullopt;
    }
    HandBackUrl url;
    url.scheme_ = lowered(part(handle.get(), CURLUPART_SCHEME));
    url.host_ = part(handle.get(), CURLUPART_HOST);
    std::string queryText = part(handle.get(), CURLUPART_QUERY);
    std::string_view query = queryText;
    while (!query.empty()) {
        std::size_t end = std::min(query.find('&'), query.size());
        std::string_view pair = query.substr(0, end);
        std::size_t equals = std::min(pair.find('='), pair.size());
        std::string_view value = equals < pair.size() ? pair.substr(equals + 1) : std::string_view();
        // emplace keeps the first value of a repeated name: "a=1&a=2" gives 1. A pair without "="
        // is stored with an empty value.
        url.parameters_.emplace(unescaped(pair.substr(0, equals)), unescaped(value));
        // Drops the pair and its "&"; the last pair has none, so the count is capped at what is
        // left.
        query.remove_prefix(std::min(end + 1, query.size()));
    }
    return url;
}

std::string HandBackUrl::make(std::string_view scheme, std::string_view host, std::string_view path,
                              const Parameters& query) {
    // Scheme, host and path are written as given; only the query is encoded.
    std::string url = std::string(scheme) + "://" + std::string(host) + std::string(path);
    char separator = '?';
    for (const auto& [name, value] : query) {
        url += separator + escaped(name) + "=" + escaped(value);
        separator = '&';
    }
    return url;
}

bool HandBackUrl::hasScheme(std::string_view scheme) const {
    return !scheme.empty() && scheme_ == lowered(scheme);
}

std::optional<std::string> HandBackUrl::parameter(std::string_view name) const {
    auto found = parameters_.find(name);
    // An absent name gives nothing, while a name with no value gives empty text.
    if (found == parameters_.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace kit
