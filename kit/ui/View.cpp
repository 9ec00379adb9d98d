/*
 * Keeps the tree of views with its geometry, and draws it into a context. Center, bounds and scale
 * are the stored state; the frame is computed from them and written back through them. Insertions
 * and removals go through insertSubview() and detachChild(), which keep the owning list and the
 * child's back pointer in step. A counter shared by all views delays the window notification until
 * the outermost change has ended. Main-thread use is assumed for changes of the tree.
 */
#include "kit/ui/View.h"

#include <algorithm>
#include <atomic>

#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Timer.h"
#include "kit/ui/GraphicsContext.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/SwipeGestureRecognizer.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "kit/ui/Window.h"

namespace kit {

namespace {

std::uint64_t nextSerial() {
    // Serials are not reused as addresses are, so a new view is not mistaken for a destroyed one
    // in notifications.
    static std::atomic<std::uint64_t> serial{1};
    return serial++;
}

View& rootOf(View& view) {
    View* root = &view;
    while (root->superview()) {
        root = root->superview();
    }
    return *root;
}

// A subtree joining or leaving a window is told once the outermost change of the tree is over, so
// whoever hears it finds every view in place, never one half moved. Main thread only.
class WindowChange {
  public:
    // Moving a view between parents nests removeFromSuperview() (depth 2) inside insertSubview()
    // (depth 1), so a single notification goes out when the depth is back at 0.
    WindowChange() { ++depth_; }
    ~WindowChange() {
        if (--depth_ == 0 && touched_) {
            // Cleared before posting, because an observer may change the tree and start a new
            // outermost change.
            touched_ = false;
            NotificationCenter::defaultCenter().postNotificationName(Window::viewsMovedNotification);
        }
    }
    WindowChange(const WindowChange&) = delete;
    WindowChange& operator=(const WindowChange&) = delete;

    // Takes the parent and not the moved view: a view just detached is its own root and would no
    // longer lead to the window.
    static void note(View& parent) {
        if (dynamic_cast<Window*>(&rootOf(parent))) {
            touched_ = true;
        }
    }

  private:
    static inline int depth_ = 0;
    static inline bool touched_ = false;
};

}  // namespace

View::View(Rect frame) : serial_(nextSerial()) {
    // During construction the layoutSubviews() reached from here is View's own, not an override.
    setFrame(frame);
}

View::~View() {
    // Children and recognizers are shared and may outlive this view, so their plain pointers to it
    // are cleared.
    for (auto& child : subviews_) {
        child->superview_ = nullptr;
    }
    for (auto& recognizer : recognizers_) {
        recognizer->attach(nullptr);
    }
    for (auto& recognizer : swipeRecognizers_) {
        recognizer->attach(nullptr);
    }
}

// Bounds of 100 by 40 at scale 0.5 around center (100, 100) give a frame of 50 by 20 at (75, 90).
Rect View::frame() const {
    double width = bounds_.size.width * scaleX_;
    double height = bounds_.size.height * scaleY_;
    return Rect::make(center_.x - width / 2, center_.y - height / 2, width, height);
}

void View::setFrame(const Rect& frame) {
    center_ = {frame.midX(), frame.midY()};
    // A view scaled to nothing keeps its bounds: no size can be read back from a zero scale.
    if (scaleX_ != 0 && scaleY_ != 0) {
        // Dividing by the scale makes frame() return what was set: a width of 200 at scale 2 is
        // stored as 100.
        setBounds(Rect{bounds_.origin, {frame.size.width / scaleX_, frame.size.height / scaleY_}});
    }
}

void View::setBounds(const Rect& bounds) {
    bool resized = bounds.size != bounds_.size;
    bounds_ = bounds;
    // A changed origin alone, as in scrolling, causes no layout. The new bounds are stored first,
    // so an override reads the new size.
    if (resized) {
        layoutSubviews();
    }
}

// The caller has already put the context's origin at this view's top left and applied its scale,
// as the loop below does for subviews.
void View::renderInContext(GraphicsContext& context) const {
    if (hidden || alpha <= 0) {
        return;
    }
    const Point origin = visibleOrigin();
    const Rect visible{origin, bounds_.size};
    context.saveState();
    // With a visible origin of (0, 30), content at y = 30 lands on the top edge.
    context.translateBy(-origin.x, -origin.y);
    // Alpha multiplies down the tree: 0.5 inside 0.5 draws at 0.25.
    context.setAlpha(context.alpha() * alpha);
    context.fillRoundedRect(visible, cornerRadius, backgroundColor);
    if (clipsToBounds) {
        context.clipToRoundedRect(visible, cornerRadius);
    }
    drawContent(context);
    for (const auto& subview : subviews_) {
        context.saveState();
        Rect placed = subview->frame();
        context.translateBy(placed.origin.x, placed.origin.y);
        // The frame already includes the scale, so the move comes first and the subview then draws
        // in its unscaled bounds.
        context.scaleBy(subview->scaleX_, subview->scaleY_);
        subview->renderInContext(context);
        context.restoreState();
    }
    // Drawn after the subviews so that they cannot cover the border.
    context.strokeBorder(visible, borderWidth, cornerRadius, borderColor);
    context.restoreState();
}

void View::setTransformScale(double sx, double sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}

void View::addSubview(const std::shared_ptr<View>& view) {
    insertSubview(view, subviews_.size());
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
    if (!view || view.get() == this) {
        return;
    }
    WindowChange change;
    // `view` may refer to an element of a parent's list, which the removal below erases; this copy
    // keeps both the object and the handle valid.
    std::shared_ptr<View> keep = view;
    if (view->superview_) {
        view->removeFromSuperview();
    }
    // Clamped after the removal, which may have shortened this very list: the first of three
    // children re-added at 3 goes to index 2, the end.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->superview_ = this;
    WindowChange::note(*this);
    keep->didMoveToSuperview();
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const View& sibling) {
    std::size_t index = indexOf(sibling);
    // indexOf() returns the size for a view that is not a child here; the new view then goes to
    // the very back.
    insertSubview(view, index == subviews_.size() ? 0 : index);
}

void View::removeFromSuperview() {
    if (!superview_) {
        return;
    }
    WindowChange change;
    // The input giving up the keyboard calls its delegate, which may rearrange the views: where this
    // one stands is looked up only afterwards.
    std::shared_ptr<View> keep = weak_from_this().lock();
    Keyboard::shared().resignWithin(*this);
    // Read again because the delegate may already have taken this view out or moved it.
    if (View* parent = superview_) {
        parent->detachChild(parent->indexOf(*this));
    }
}

void View::detachChild(std::size_t index) {
    if (index >= subviews_.size()) {
        return;
    }
    // Holds the child past the erase, so didMoveToSuperview() runs on a living object even if the
    // list had the last reference.
    std::shared_ptr<View> child = subviews_[index];
    subviews_.erase(subviews_.begin() + static_cast<std::ptrdiff_t>(index));
    child->superview_ = nullptr;
    WindowChange::note(*this);
    child->didMoveToSuperview();
}

std::size_t View::indexOf(const View& view) const {
    auto found =
        std::find_if(subviews_.begin(), subviews_.end(), [&](auto& child) { return child.get() == &view; });
    return static_cast<std::size_t>(found - subviews_.begin());
}

void View::bringSubviewToFront(const View& view) {
    std::size_t index = indexOf(view);
    if (index < subviews_.size()) {
        // Later subviews are drawn on top. Bringing b forward turns [a, b, c, d] into [a, c, d,
        // b]; no view leaves the tree, so nobody is notified.
        std::rotate(subviews_.begin() + static_cast<std::ptrdiff_t>(index),
                    subviews_.begin() + static_cast<std::ptrdiff_t>(index) + 1, subviews_.end());
    }
}

bool View::isDescendantOf(const View& ancestor) const {
    // The walk starts at the view itself, so a view counts as its own descendant.
    for (const View* view = this; view; view = view->superview_) {
        if (view == &ancestor) {
            return true;
        }
    }
    return false;
}

View* View::viewWithTag(int wanted) {
    // Tags start at 0, so a search for 0 stops at the first view left untagged, often this one.
    if (tag == wanted) {
        return this;
    }
    for (auto& child : subviews_) {
        if (View* found = child->viewWithTag(wanted)) {
            return found;
        }
    }
    return nullptr;
}

View* View::findByIdentifier(const std::string& wanted) {
    if (identifier == wanted) {
        return this;
    }
    for (auto& child : subviews_) {
        if (View* found = child->findByIdentifier(wanted)) {
            return found;
        }
    }
    return nullptr;
}

bool View::isVisible() const {
    for (const View* view = this; view; view = view->superview_) {
        // Each level is tested alone, without multiplying: 0.05 inside 0.05 still counts as
        // visible.
        if (view->hidden || view->alpha < 0.01) {
            return false;
        }
    }
    return true;
}

void View::addGestureRecognizer(const std::shared_ptr<TapGestureRecognizer>& recognizer) {
    if (!recognizer) {
        return;
    }
    recognizer->attach(this);
    recognizers_.push_back(recognizer);
}

void View::addGestureRecognizer(const std::shared_ptr<SwipeGestureRecognizer>& recognizer) {
    if (!recognizer) {
        return;
    }
    recognizer->attach(this);
    swipeRecognizers_.push_back(recognizer);
}

void View::endEditing() {
    Keyboard::shared().resignWithin(*this);
}

Value View::notificationObject() const {
    return Value("view#" + std::to_string(serial_));
}

void View::animate(double duration, const std::function<void()>& changes,
                   std::function<void(bool finished)> completion) {
    if (changes) {
        changes();
    }
    if (completion) {
        // The completion is left to the timer even for a zero duration, and is told true.
        Timer::scheduled(duration, false, [completion = std::move(completion)](Timer&) { completion(true); });
    }
}

}  // namespace kit
