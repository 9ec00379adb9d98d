/*
 * Puts the shared network limits on a curl handle, reading the stall time anew at each call.
 */
#include "kit/ui/LoaderLimits.h"

#include <algorithm>

namespace kit {

std::atomic<long> LoaderLimits::stallSeconds_ = defaultStallSeconds;

void LoaderLimits::applyTo(CURL* curl) {
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, maximumRedirects);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stallSeconds_.load());
}

void LoaderLimits::setStallSeconds(long seconds) {
    // A zero would switch libcurl's stall check off, so anything below 1 becomes 1.
    stallSeconds_ = std::max(seconds, 1L);
}

}  // namespace kit
