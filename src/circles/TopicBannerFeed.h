#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "circles/ZQBannerView.h"
#include "circles/ZQTopicInfo.h"
#include "kit/foundation/Value.h"
#include "net/ZQUrlRequest.h"

// The topic banner of a screen and the server's pictures for it (`getTopicBanner`). Every
// non-empty reply builds the banner again; a failed or empty one leaves it as it was.
class TopicBannerFeed : public std::enable_shared_from_this<TopicBannerFeed> {
  public:
    static constexpr const char* connectId = "getTopicBanner";
    static constexpr double bannerHeight = 160;

    // The banner (0, 0, screen width, 160) on a light grey ground, telling the delegate of taps.
    explicit TopicBannerFeed(std::weak_ptr<ZQBannerViewDelegate> delegate);

    // The previous request is dropped, not cancelled: its reply still refills the banner.
    void requestPhotoWallAd(const kit::Value& userId);
    // Keeps and shows the records that name a circle (a `topicId`); the others are dropped.
    void reloadBannerInfo(const std::vector<std::shared_ptr<ZQTopicInfo>>& list);
    // The circle id of the picture on that page; none while no pictures are kept.
    std::optional<kit::Value> topicIdAtPage(std::int64_t page) const;

    std::shared_ptr<ZQUrlRequest<ZQTopicInfo>> photoADRequest;
    std::vector<std::shared_ptr<ZQTopicInfo>> photoADArray;
    std::shared_ptr<ZQBannerView> bannerView;
};
