/*
 * Keeps responses in one process-wide map; a single mutex guards each lookup, store and clear.
 */
#include "kit/ui/URLCache.h"

namespace kit {

URLCache& URLCache::sharedURLCache() {
    static URLCache cache;
    return cache;
}

std::optional<URLCache::Response> URLCache::cachedResponseForURL(const std::string& url) const {
    std::lock_guard lock(mutex_);
    auto found = responses_.find(url);
    if (found == responses_.end()) {
        return std::nullopt;
    }
    // Returns a copy, so the caller can use it after the lock is released, even if the entry is
    // replaced.
    return found->second;
}

void URLCache::storeCachedResponse(const std::string& url, Response response) {
    std::lock_guard lock(mutex_);
    responses_[url] = std::move(response);
}

void URLCache::removeAllCachedResponses() {
    std::lock_guard lock(mutex_);
    responses_.clear();
}

}  // namespace kit
