/*
 * Joins base address, path and encoded query into one page address: the first pair follows "?",
 * later ones "&".
 */
#include "runs/RecordPageUrl.h"

#include <curl/curl.h>

#include "kit/foundation/Settings.h"

std::string RecordPageUrl::make(std::string_view path, const Query& query) {
    std::string url = kit::Settings::shared().text("recordPages.baseUrl", defaultBaseUrl) + std::string(path);
    char separator = '?';
    for (const auto& [name, value] : query) {
        url += separator + name + "=" + percentEncoded(value);
        separator = '&';
    }
    return url;
}

std::string RecordPageUrl::percentEncoded(std::string_view value) {
    char* encoded = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
    if (!encoded) {
        return {};
    }
    // Copied first, because curl owns the buffer's memory and it must go back through curl_free().
    std::string result(encoded);
    curl_free(encoded);
    return result;
}
