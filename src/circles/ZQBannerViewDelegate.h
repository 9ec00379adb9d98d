#pragma once

#include <cstdint>

// Told which page of the banner the user tapped.
class ZQBannerViewDelegate {
  public:
    virtual ~ZQBannerViewDelegate() = default;
    virtual void bannerViewItemDidSelectPage(std::int64_t page) = 0;
};
