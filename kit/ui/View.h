#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"
#include "kit/ui/Color.h"
#include "kit/ui/Geometry.h"

namespace kit {

class SwipeGestureRecognizer;
class GraphicsContext;
class TapGestureRecognizer;

// A rectangle of the screen and the root of every control. Headless: nothing goes to a display,
// every property is kept and can be read back, and the tree draws itself into a canvas on demand
// (pictures to share, screenshots). A view owns its subviews; the link to its superview is a
// plain pointer, cleared when it is removed.
class View : public std::enable_shared_from_this<View> {
  public:
    enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center };

    explicit View(Rect frame = {});
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    template <class T = View, class... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        return std::make_shared<T>(std::forward<Args>(args)...);
    }
    // Gives a control its property name as identifier, so drivers find it by that name.
    template <class T>
    static std::shared_ptr<T> named(std::string name, std::shared_ptr<T> view) {
        view->identifier = std::move(name);
        return view;
    }

    // This view as one of the delegate interfaces it implements, held weakly by whoever keeps it.
    template <class T>
    std::weak_ptr<T> weakAs() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }

    // What the driver prints for the view ("view", "label", "button", ...) and its text.
    virtual std::string kind() const { return "view"; }
    virtual std::string displayText() const { return ""; }

    Rect frame() const;
    void setFrame(const Rect& frame);
    Rect bounds() const { return bounds_; }
    void setBounds(const Rect& bounds);
    Point center() const { return center_; }
    void setCenter(Point center) { center_ = center; }
    // A scale transform (the only kind screens use); it replaces the earlier one.
    void setTransformScale(double sx, double sy);
    double transformScaleX() const { return scaleX_; }
    double transformScaleY() const { return scaleY_; }
    // Resizes to fit the content (labels to their text); plain views keep their size.
    virtual void sizeToFit() {}

    double alpha = 1.0;
    bool hidden = false;
    int tag = 0;
    Color backgroundColor = Color::clear();
    double cornerRadius = 0;
    bool clipsToBounds = false;
    double borderWidth = 0;
    Color borderColor = Color::black();
    bool userInteractionEnabled = true;
    ContentMode contentMode = ContentMode::ScaleToFill;
    std::string identifier;

    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    View* superview() const { return superview_; }
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const View& sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const View& view);
    bool isDescendantOf(const View& ancestor) const;
    // This view or the first of its descendants, depth-first, with the tag / identifier.
    View* viewWithTag(int tag);
    View* findByIdentifier(const std::string& identifier);
    // Not hidden, not fully transparent, and so are all its superviews.
    bool isVisible() const;

    // Called when the bounds change size.
    virtual void layoutSubviews() {}
    // Called once on views made by a nib factory, after the factory built them.
    virtual void awakeFromNib() {}

    void addGestureRecognizer(const std::shared_ptr<TapGestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<TapGestureRecognizer>>& gestureRecognizers() const {
        return recognizers_;
    }
    void addGestureRecognizer(const std::shared_ptr<SwipeGestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<SwipeGestureRecognizer>>& swipeGestureRecognizers() const {
        return swipeRecognizers_;
    }

    // Draws the view and its subviews as the screen shows them, the top left of the bounds at the
    // context's origin: background and corner radius, what the kind shows, the subviews (cut to
    // the bounds when it clips), then the border. Hidden and transparent views draw nothing.
    void renderInContext(GraphicsContext& context) const;

    // Ends editing of the text inputs in this view's tree (they give up the keyboard).
    void endEditing();

    // The object that this view's notifications carry, so observers can ask for one view's.
    Value notificationObject() const;

    // Applies the changes at once (this headless layer draws no frames) and completes on the
    // run loop after the duration, as a timer of the run loop's clock.
    static void animate(double duration, const std::function<void()>& changes,
                        std::function<void(bool finished)> completion = {});

  protected:
    virtual void didMoveToSuperview() {}
    // What this kind shows over its background, in its bounds' coordinates.
    virtual void drawContent(GraphicsContext& /*context*/) const {}
    // The point of the view's own coordinates drawn at its top left (scrolled views move it).
    virtual Point visibleOrigin() const { return bounds_.origin; }

  private:
    std::size_t indexOf(const View& view) const;
    void detachChild(std::size_t index);

    Point center_;
    Rect bounds_;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
    std::vector<std::shared_ptr<View>> subviews_;
    View* superview_ = nullptr;
    std::vector<std::shared_ptr<TapGestureRecognizer>> recognizers_;
    std::vector<std::shared_ptr<SwipeGestureRecognizer>> swipeRecognizers_;
    std::uint64_t serial_;
};

}  // namespace kit
