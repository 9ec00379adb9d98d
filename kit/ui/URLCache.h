#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace kit {

// The bodies of GET responses that web views loaded, by URL, kept for the process's life.
class URLCache {
  public:
    struct Response {
        long statusCode = 0;
        std::string body;
    };

    static URLCache& sharedURLCache();

    std::optional<Response> cachedResponseForURL(const std::string& url) const;
    void storeCachedResponse(const std::string& url, Response response);
    void removeAllCachedResponses();

  private:
    URLCache() = default;

    // Loading threads store while the main thread looks up.
    mutable std::mutex mutex_;
    std::map<std::string, Response> responses_;
};

}  // namespace kit
