#pragma once

#include <atomic>

#include <curl/curl.h>

namespace kit {

// How far the picture and page loaders follow a server. Redirects are bounded, so a loop cannot
// send thousands of requests; a transfer that stays below a byte a second for the stall time is
// given up, so a trickling server does not hold a worker for the whole time-out.
class LoaderLimits {
  public:
    static constexpr long maximumRedirects = 10;
    static constexpr long defaultStallSeconds = 15;

    // Sets the protocols (http and https, redirects too), the redirect bound and the stall bound
    // on a loader's handle.
    static void applyTo(CURL* curl);
    // Whole seconds, at least one; tests shorten it to see a stall given up.
    static void setStallSeconds(long seconds);

  private:
    static std::atomic<long> stallSeconds_;
};

}  // namespace kit
