#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "circles/ZQBannerItemView.h"
#include "circles/ZQBannerViewDelegate.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Value.h"
#include "kit/ui/PageControl.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/View.h"

// A paged strip of pictures that advances by itself (first after 7 s, then every 5 s), comes back
// to the first page after the last, shows a page indicator and reports taps on a page.
class ZQBannerView : public kit::View, public kit::ScrollViewDelegate {
  public:
    static constexpr double firstAdvanceDelay = 7.0;
    static constexpr double advanceDelay = 5.0;
    // Which record field holds a page's picture URL.
    static constexpr std::int64_t switchBannerPic = 0;
    static constexpr std::int64_t switchPic = 1;

    using kit::View::View;
    ~ZQBannerView() override;

    // Builds the pages anew from the records (dictionaries of their set fields).
    void setupViews3(const std::vector<kit::Value>& records, std::int64_t functionSwitch);
    void switchFocusImageItems();
    void moveToTargetPosition(double x);
    void singleTapGestureRecognizer();
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;

    std::weak_ptr<ZQBannerViewDelegate> delegate;
    std::vector<kit::Value> bannerInfoArray;
    std::vector<std::shared_ptr<ZQBannerItemView>> bannerItemArray;

    // nullptr before the first build.
    kit::ScrollView* scrollView() const { return scrollView_.get(); }
    kit::PageControl* pageControl() const { return pageControl_.get(); }

  private:
    void buildScrollView();
    void buildPages(std::int64_t functionSwitch);
    void buildPageControl();
    void scheduleAdvance(double delay);
    void cancelAdvances();
    int pageAtOffset() const;

    std::shared_ptr<kit::ScrollView> scrollView_;
    std::shared_ptr<kit::PageControl> pageControl_;
    std::vector<kit::RunLoop::TimerToken> pendingAdvances_;
};
