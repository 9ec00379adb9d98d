/*
 * Fetches the topic pictures, keeps those with a circle id and shows them in the banner. The order
 * of photoADArray is the order of the pages, which lets topicIdAtPage turn a tapped page back into
 * a circle id.
 */
#include "circles/TopicBannerFeed.h"

#include <algorithm>
#include <iterator>

#include "kit/foundation/Weakly.h"
#include "kit/ui/Screen.h"
#include "net/XmlCommand.h"

TopicBannerFeed::TopicBannerFeed(std::weak_ptr<ZQBannerViewDelegate> delegate)
    : bannerView(
          kit::View::named("bannerView", kit::View::make<ZQBannerView>(kit::Rect::make(
                                             0, 0, kit::Screen::mainScreen().width(), bannerHeight)))) {
    bannerView->backgroundColor = kit::Color::rgba(0.9, 0.9, 0.9);
    bannerView->delegate = std::move(delegate);
}

void TopicBannerFeed::requestPhotoWallAd(const kit::Value& userId) {
    photoADRequest = ZQUrlRequest<ZQTopicInfo>::initWithRequestBody(
        XmlCommand("getTopicBanner").field("userId", userId).text(), std::nullopt, connectId, true,
        ReplyContext::of(*this));
    // An earlier banner request still completes and refills the banner.
    photoADRequest->requestResult(
        *this, [](TopicBannerFeed& feed, const ZQError& error, const auto& list, const auto&) {
            if (error.code != ZQError::connectionFailure().code && list) {
                feed.reloadBannerInfo(*list);
            }
        });
}

void TopicBannerFeed::reloadBannerInfo(const std::vector<std::shared_ptr<ZQTopicInfo>>& list) {
    // Filtering moves later records up: of three records with no id in the second, the third
    // becomes page 1.
    photoADArray.clear();
    // A picture that leads to no circle is not shown.
    std::copy_if(list.begin(), list.end(), std::back_inserter(photoADArray),
                 [](const auto& topic) { return !topic->topicId.isEmptyText(); });
    // Returning here leaves the banner's pictures standing, while topicIdAtPage now finds no id
    // for their pages.
    if (photoADArray.empty()) {
        return;
    }
    std::vector<kit::Value> records;
    for (const auto& topic : photoADArray) {
        records.push_back(kit::dictionaryOf(*topic));
    }
    // This switch makes the banner read each picture's URL from the bannerPic field.
    bannerView->setupViews3(records, ZQBannerView::switchBannerPic);
}

// Pages count from 0: with 3 records kept, 0 to 2 give an id, while -1 and 3 give none.
std::optional<kit::Value> TopicBannerFeed::topicIdAtPage(std::int64_t page) const {
    if (page < 0 || static_cast<std::size_t>(page) >= photoADArray.size()) {
        return std::nullopt;
    }
    return photoADArray[static_cast<std::size_t>(page)]->topicId;
}
