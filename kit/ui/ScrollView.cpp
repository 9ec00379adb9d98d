#include "kit/ui/ScrollView.h"

#include <cmath>

namespace kit {

void ScrollView::setContentOffset(Point offset, bool animated) {
    if (offset != offset_) {
        offset_ = offset;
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
    if (!scrollEnabled) {
        return false;
    }
    dragging_ = true;
    if (auto listener = scrollDelegate.lock()) {
        listener->scrollViewWillBeginDragging(*this);
    }
    setContentOffset(target);
    dragging_ = false;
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
    return true;
}

Point ScrollView::pageAligned(Point offset) const {
    Size page = bounds().size;
    auto align = [](double value, double pageLength) {
        return pageLength > 0 ? std::round(value / pageLength) * pageLength : value;
    };
    return {align(offset.x, page.width), align(offset.y, page.height)};
}

}  // namespace kit
