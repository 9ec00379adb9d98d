/*
 * Follows the scroll events the screen forwards and moves a header or footer between Normal,
 * Pulling and Loading. Dragging past the threshold changes the text, and releasing there asks the
 * delegate to load and opens an inset that keeps the view visible. The screen must then report the
 * end of loading, which closes the inset and returns the view to Normal. Both edges share this
 * path because the pull is measured as one signed distance.
 */
#include "RefreshTableView.h"

#include <algorithm>

#include "DateExtend.h"

namespace {

const char* statusText(RefreshTableView::Edge edge, RefreshTableView::State state) {
    bool header = edge == RefreshTableView::Edge::Top;
    switch (state) {
        case RefreshTableView::State::Pulling:
            return header ? "松开即可刷新" : "松开即可加载更多";
        case RefreshTableView::State::Loading:
            return "加载中...";
        case RefreshTableView::State::Normal:
            break;
    }
    return header ? "下拉可以刷新" : "上拉可以加载更多";
}

}  // namespace

RefreshTableView::RefreshTableView(Edge edge, kit::Rect frame) : kit::View(frame), edge_(edge) {
    // The texts sit at the edge next to the content: the header's bottom, the footer's top.
    double top = edge == Edge::Top ? frame.size.height - 48 : 10;
    statusLabel_ = make<kit::Label>(kit::Rect::make(0, top, frame.size.width, 20));
    lastUpdatedLabel_ = make<kit::Label>(kit::Rect::make(0, top + 20, frame.size.width, 20));
    for (const auto& label : {statusLabel_, lastUpdatedLabel_}) {
        label->textAlignment = kit::TextAlignment::Center;
        label->fontSize = 13;
        addSubview(label);
    }
    lastUpdatedLabel_->fontSize = 12;
    // The delegate cannot be set yet, so the date line stays empty until a later refresh of it.
    // The labels must exist before this call.
    setState(State::Normal);
}

void RefreshTableView::refreshLastUpdatedDate() {
    auto owner = delegate.lock();
    if (!owner) {
        lastUpdatedLabel_->setText("");
        return;
    }
    lastUpdatedLabel_->setText(
        "最后更新: " + DateExtend::format(owner->refreshTableDataSourceLastUpdated(), "yyyy-MM-dd HH:mm"));
}

void RefreshTableView::refreshScrollViewDidScroll(kit::ScrollView& scrollView) {
    double pulled = pullDistance(scrollView);
    // While loading, the inset follows the pull between 0 and 60: a pull of 30 gives 30, one of
    // 100 gives 60, and scrolling back into the content gives 0.
    if (state_ == State::Loading) {
        setLoadingInset(scrollView, std::clamp(pulled, 0.0, loadingInset));
        return;
    }
    if (!scrollView.isDragging()) {
        return;
    }
    // Pulled while its owner's page is out: it says so rather than offer a refresh it refuses.
    if (delegateIsLoading()) {
        // Only the text changes here; state_ stays as it was.
        if (pulled > 0) {
            statusLabel_->setText(statusText(edge_, State::Loading));
        }
        return;
    }
    // Going past 65 arms the view and falling back below it disarms it: 70 gives Pulling, then 40
    // gives Normal. Exactly 65 changes neither.
    if (state_ == State::Pulling && pulled > 0 && pulled < triggerDistance) {
        setState(State::Normal);
    } else if (state_ == State::Normal && pulled > triggerDistance) {
        setState(State::Pulling);
    }
}

void RefreshTableView::refreshScrollViewDidEndDragging(kit::ScrollView& scrollView) {
    // The release measures the pull again instead of trusting state_, so a pull of exactly 65
    // loads too.
    if (pullDistance(scrollView) < triggerDistance || delegateIsLoading()) {
        return;
    }
    if (auto owner = delegate.lock()) {
        owner->refreshTableDidTriggerRefresh(direction());
    }
    setState(State::Loading);
    setLoadingInset(scrollView, loadingInset);
}

void RefreshTableView::refreshScrollViewDataSourceDidFinishedLoading(kit::ScrollView& scrollView) {
    setLoadingInset(scrollView, 0);
    setState(State::Normal);
}

double RefreshTableView::pullDistance(const kit::ScrollView& scrollView) const {
    double offset = scrollView.contentOffset().y;
    if (edge_ == Edge::Top) {
        return -offset;
    }
    double height = scrollView.bounds().size.height;
    // Content shorter than the view counts as filling it: with height 600, content 200 and offset
    // 20 the pull is 20, not 420. With content 1000 and offset 450 it is 50.
    return offset + height - std::max(scrollView.contentSize.height, height);
}

bool RefreshTableView::delegateIsLoading() const {
    auto owner = delegate.lock();
    return owner && owner->refreshTableDataSourceIsLoading();
}

void RefreshTableView::setState(State state) {
    state_ = state;
    statusLabel_->setText(statusText(edge_, state));
    if (state == State::Normal) {
        refreshLastUpdatedDate();
    }
}

void RefreshTableView::setLoadingInset(kit::ScrollView& scrollView, double inset) const {
    // The other sides are written back unchanged, so a header and a footer on one scroll view keep
    // their own insets.
    kit::EdgeInsets insets = scrollView.contentInset();
    (edge_ == Edge::Top ? insets.top : insets.bottom) = inset;
    scrollView.setContentInset(insets);
}
