/*
 * Lays one page per record side by side in a scroll view and turns them by timers on the main run
 * loop. setupViews3 builds the views and starts the first timer; each switchFocusImageItems moves
 * one page on and schedules the next. The current page is derived from the scroll offset, for the
 * indicator and for taps alike. setupViews3 has to run before switchFocusImageItems or
 * moveToTargetPosition, which use the views it makes.
 */
#include "circles/ZQBannerView.h"

#include "kit/foundation/Weakly.h"
#include "kit/ui/TapGestureRecognizer.h"

namespace {

constexpr double pageControlHeight = 10;
constexpr double pageControlBottomGap = 20;

}  // namespace

ZQBannerView::~ZQBannerView() {
    cancelAdvances();
}

void ZQBannerView::setupViews3(const std::vector<kit::Value>& records, std::int64_t functionSwitch) {
    bannerInfoArray = records;
    if (scrollView_) {
        scrollView_->removeFromSuperview();
    }
    if (pageControl_) {
        pageControl_->removeFromSuperview();
    }
    // The order matters: the pages take their size from the new scroll view, the page control
    // counts the finished pages, and being added last it lies over the pictures.
    buildScrollView();
    buildPages(functionSwitch);
    scrollView_->scrollDelegate = weakAs<kit::ScrollViewDelegate>();
    addSubview(scrollView_);
    buildPageControl();
    // An advance still pending from an earlier build stays: it simply comes first.
    scheduleAdvance(firstAdvanceDelay);
}

void ZQBannerView::buildScrollView() {
    const kit::Rect area = bounds();
    scrollView_ = kit::View::named("scrollView", kit::View::make<kit::ScrollView>(area));
    scrollView_->showsHorizontalScrollIndicator = false;
    scrollView_->pagingEnabled = true;
    // Without records the content is still one page wide.
    const std::size_t pages = bannerInfoArray.empty() ? 1 : bannerInfoArray.size();
    scrollView_->contentSize = {area.size.width * static_cast<double>(pages), area.size.height};
    scrollView_->addGestureRecognizer(kit::TapGestureRecognizer::make(
        "singleTapGestureRecognizer:",
        kit::weakly(this, [](ZQBannerView& banner, kit::TapGestureRecognizer&) {
            banner.singleTapGestureRecognizer();
        })));
}

void ZQBannerView::buildPages(std::int64_t functionSwitch) {
    const char* urlField = functionSwitch == switchPic ? "pic" : "bannerPic";
    const kit::Size page = scrollView_->frame().size;
    std::vector<std::shared_ptr<ZQBannerItemView>> items;
    for (std::size_t i = 0; i < bannerInfoArray.size(); ++i) {
        // Page i starts at i times the width: on a banner 320 wide, page 2 starts at 640.
        auto item = ZQBannerItemView::initItemViewWithFrame(
            kit::Rect::make(static_cast<double>(i) * page.width, 0, page.width, page.height),
            bannerInfoArray[i][urlField].text());
        scrollView_->addSubview(item);
        items.push_back(std::move(item));
    }
    bannerItemArray = std::move(items);
}

void ZQBannerView::buildPageControl() {
    const kit::Rect area = bounds();
    pageControl_ = kit::View::named(
        "pageControl", kit::View::make<kit::PageControl>(kit::Rect::make(
                           0, area.size.height - pageControlBottomGap, area.size.width, pageControlHeight)));
    pageControl_->currentPageIndicatorTintColor = kit::Color::rgba(1, 0, 0);
    pageControl_->numberOfPages = static_cast<int>(bannerItemArray.size());
    pageControl_->setCurrentPage(0);
    addSubview(pageControl_);
}

void ZQBannerView::scheduleAdvance(double delay) {
    kit::RunLoop& loop = kit::RunLoop::main();
    pendingAdvances_.push_back(loop.schedule(
        loop.now() + delay, kit::weakly(this, [](ZQBannerView& banner) { banner.switchFocusImageItems(); })));
}

void ZQBannerView::cancelAdvances() {
    for (kit::RunLoop::TimerToken token : pendingAdvances_) {
        kit::RunLoop::main().cancel(token);
    }
    pendingAdvances_.clear();
}

void ZQBannerView::switchFocusImageItems() {
    // Clears the other pending advances too, so after a rebuild the first one to fire leaves a
    // single chain of timers.
    cancelAdvances();
    moveToTargetPosition(scrollView_->contentOffset().x + scrollView_->frame().size.width);
    scheduleAdvance(advanceDelay);
}

void ZQBannerView::moveToTargetPosition(double x) {
    // Past the last page it returns to the first: with three pages of 320, 640 + 320 reaches the
    // content width of 960 and becomes 0. A single page stays at 0 the same way.
    if (x >= scrollView_->contentSize.width) {
        x = 0;
    }
    scrollView_->setContentOffset({x, 0}, true);
    pageControl_->setCurrentPage(pageAtOffset());
}

int ZQBannerView::pageAtOffset() const {
    const double width = scrollView_->frame().size.width;
    // The fraction is cut off, so at width 320 an offset of 639 is still page 1. A width of 0
    // gives page 0 instead of a division by zero.
    return width > 0 ? static_cast<int>(scrollView_->contentOffset().x / width) : 0;
}

void ZQBannerView::scrollViewDidScroll(kit::ScrollView&) {
    // In the first build the scroll delegate is set before the page control exists.
    if (pageControl_) {
        pageControl_->setCurrentPage(pageAtOffset());
    }
}

void ZQBannerView::singleTapGestureRecognizer() {
    const int page = pageAtOffset();
    auto listener = delegate.lock();
    // An empty banner also computes page 0; the size check keeps a tap on it from being reported.
    if (listener && page >= 0 && static_cast<std::size_t>(page) < bannerItemArray.size()) {
        listener->bannerViewItemDidSelectPage(page);
    }
}
