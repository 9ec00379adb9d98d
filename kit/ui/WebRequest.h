#pragma once

#include <map>
#include <string>

namespace kit {

// What a web view is asked to load: a GET of the URL with the screen's cache policy, headers
// and time-out, kept as given so tests can read them.
struct WebRequest {
    enum class CachePolicy {
        UseProtocolCachePolicy,
        ReloadIgnoringLocalCacheData,
        ReloadIgnoringLocalAndRemoteCacheData,
        ReturnCacheDataElseLoad,
    };

    std::string url;
    CachePolicy cachePolicy = CachePolicy::UseProtocolCachePolicy;
    double timeoutInterval = 60;
    std::map<std::string, std::string> headers;

    bool operator==(const WebRequest&) const = default;
};

}  // namespace kit
