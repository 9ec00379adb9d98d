#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Addresses of the pages the run-record page server draws (week of the diary, run charts).
// Its base is the setting "recordPages.baseUrl"; every query value is percent-encoded, so an id
// from a reply can never change which page is asked for.
class RecordPageUrl {
  public:
    using Query = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* defaultBaseUrl = "http://127.0.0.1:8080";
    static constexpr const char* weekPath = "/vantu/show/sport.action";
    static constexpr const char* fullInfoPath = "/vantu/shortsDiary/sportFullInfo";
    static constexpr const char* speedPath = "/vantu/shortsDiary/sportSpeed";
    static constexpr const char* altitudePath = "/vantu/shortsDiary/sportAlt";

    static std::string make(std::string_view path, const Query& query);
    static std::string percentEncoded(std::string_view value);
};
