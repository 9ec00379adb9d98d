#include "kit/ui/ScrollView.h"

#include <cmath>

namespace kit {

void ScrollView::setContentOffset(Point offset, bool animated) {
    if (offset != offset_) {
        offset_ = offset;
        contentOffsetChanged();
        if (auto listener = scrollDelegate.lock()) {
            listener->scrollViewDidScroll(*this);
        }
    }
    if (animated) {
        if (auto listener = scrollDelegate.lock()) {
            listener->scrollViewDidEndScrollingAnimation(*this);
        }
    }
}

bool ScrollView::drag(Point target) {
    if (!beginDragging()) {
        return false;
    }
    setContentOffset(target);
    return endDragging();
}

bool ScrollView::beginDragging() {
    if (!scrollEnabled || dragging_) {
        return false;
    }
    dragging_ = true;
    if (auto listener = scrollDelegate.lock()) {
        listener->scrollViewWillBeginDragging(*this);
    }
    return true;
}

bool ScrollView::endDragging() {
    if (!dragging_) {
        return false;
    }
    dragging_ = false;
    settle(offset_);
    return true;
}

// After the finger lifts: with paging the content decelerates onto the nearest page.
void ScrollView::settle(Point target) {
    bool decelerate = pagingEnabled && pageAligned(target) != target;
    if (auto listener = scrollDelegate.lock()) {
        listener->scrollViewDidEndDragging(*this, decelerate);
    }
    if (decelerate) {
        setContentOffset(pageAligned(target));
        if (auto listener = scrollDelegate.lock()) {
            listener->scrollViewDidEndDecelerating(*this);
        }
    }
}

Point ScrollView::pageAligned(Point offset) const {
    Size page = bounds().size;
    auto align = [](double value, double pageLength) {
        return pageLength > 0 ? std::round(value / pageLength) * pageLength : value;
    };
    return {align(offset.x, page.width), align(offset.y, page.height)};
}

}  // namespace kit
