#pragma once

#include <memory>

#include "kit/ui/View.h"

namespace kit {

class ScrollView;

class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
};

// A view whose content is larger than itself. Every change of the offset tells the delegate;
// drag() plays a finger's drag with the platform's sequence of callbacks. Once no finger holds it,
// the content springs back within its ends (its inset included).
class ScrollView : public View {
  public:
    // Clips its content to its bounds, as the platform's scroll views do.
    explicit ScrollView(Rect frame = {}) : View(frame) { clipsToBounds = true; }
    std::string kind() const override { return "scroll"; }

    Size contentSize;
    // A changed inset moves content that no finger holds back within its new ends.
    const EdgeInsets& contentInset() const { return inset_; }
    void setContentInset(const EdgeInsets& inset);
    bool pagingEnabled = false;
    bool scrollEnabled = true;
    bool bounces = true;
    bool showsHorizontalScrollIndicator = true;
    bool showsVerticalScrollIndicator = true;
    std::weak_ptr<ScrollViewDelegate> scrollDelegate;

    Point contentOffset() const { return offset_; }
    // Animated or not, the offset is reached at once; an animated change also reports the end
    // of its scrolling animation.
    void setContentOffset(Point offset, bool animated = false);
    // True while a finger drags the content (the pan gesture is in its changed state).
    bool isDragging() const { return dragging_; }
    // The nearest offset the content can rest at: within its ends, its inset included.
    Point restingOffset(Point wanted) const;

    // A finger drags the content to the offset and lifts: the content then settles within its ends
    // (with paging, on the nearest page) and reports the end of its deceleration. False when
    // scrolling is off.
    bool drag(Point target);
    // A finger lands on the content and starts dragging, or lifts where the content is. False when
    // scrolling is off or the finger is not in the state the call needs.
    bool beginDragging();
    bool endDragging();

  protected:
    Point visibleOrigin() const override { return offset_; }
    // Called on every change of the offset, before the delegate hears of it.
    virtual void contentOffsetChanged() {}
    // Called by a view that lays out its own content (rows, items) once its size is known: content
    // no finger holds settles within its new ends, as a shorter list does on the phone.
    void settleWithinContent();

  private:
    void settle();
    // Where the content settles from where the finger left it.
    Point settledOffset() const;
    Point pageAligned(Point offset) const;

    Point offset_;
    EdgeInsets inset_;
    bool dragging_ = false;
};

}  // namespace kit
