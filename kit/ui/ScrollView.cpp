/*
 * Moves the content offset and plays a finger's drag over it. Changes go through setContentOffset,
 * which does not clamp, so a drag may pull the content past its ends. The ends are applied once no
 * finger holds it: by settle after a drag, and by settleWithinContent after a change of inset or
 * content.
 */
#include "kit/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace kit {

void ScrollView::setContentOffset(Point offset, bool animated) {
    // An unchanged offset sends no scroll callback. The new value is stored first, so the
    // callbacks already read it.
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
    // Cleared before settling, so an inset set in the end-of-drag callback takes effect at once
    // instead of being held back by settleWithinContent.
    dragging_ = false;
    settle();
    return true;
}

void ScrollView::setContentInset(const EdgeInsets& inset) {
    inset_ = inset;
    settleWithinContent();
}

void ScrollView::settleWithinContent() {
    if (!dragging_) {
        setContentOffset(restingOffset(offset_));
    }
}

Point ScrollView::restingOffset(Point wanted) const {
    auto within = [](double value, double least, double content, double trailing, double length) {
        // Content 1000 long in a 667 view without insets rests between 0 and 333. Content of 300
        // would give an upper end of -367; the max lifts it to the lower end, which std::clamp
        // needs.
        return std::clamp(value, least, std::max(least, content + trailing - length));
    };
    return {within(wanted.x, -inset_.left, contentSize.width, inset_.right, bounds().width()),
            within(wanted.y, -inset_.top, contentSize.height, inset_.bottom, bounds().height())};
}

// After the finger lifts, the content decelerates back within its ends, onto the nearest page
// with paging.
void ScrollView::settle() {
    // Decided before the delegate is told, so the end of deceleration is reported even if the
    // callback changes where the content rests.
    bool decelerate = settledOffset() != offset_;
    if (auto listener = scrollDelegate.lock()) {
        listener->scrollViewDidEndDragging(*this, decelerate);
    }
    if (decelerate) {
        // Where the finger lifted, a refresh control may have set the inset it holds while loading.
        setContentOffset(settledOffset());
        if (auto listener = scrollDelegate.lock()) {
            listener->scrollViewDidEndDecelerating(*this);
        }
    }
}

Point ScrollView::settledOffset() const {
    return restingOffset(pagingEnabled ? pageAligned(offset_) : offset_);
}

Point ScrollView::pageAligned(Point offset) const {
    Size page = bounds().size;
    auto align = [](double value, double pageLength) {
        // With 375-point pages, 500 goes back to 375 and 600 on to 750. A zero page length would
        // divide by zero, so the value is kept.
        return pageLength > 0 ? std::round(value / pageLength) * pageLength : value;
    };
    return {align(offset.x, page.width), align(offset.y, page.height)};
}

}  // namespace kit
