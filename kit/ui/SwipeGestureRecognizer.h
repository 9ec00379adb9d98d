#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kit {

class View;

// A swipe in one direction on the view it is attached to; swipes in other directions pass it
// by. The action's name is kept so the simulator can name what a swipe does.
class SwipeGestureRecognizer {
  public:
    enum class Direction { Right, Left, Up, Down };
    using Action = std::function<void(SwipeGestureRecognizer&)>;

    SwipeGestureRecognizer(std::string actionName, Direction direction, Action action)
        : direction(direction), actionName_(std::move(actionName)), action_(std::move(action)) {}
    static std::shared_ptr<SwipeGestureRecognizer> make(std::string actionName, Direction direction,
                                                        Action action) {
        return std::make_shared<SwipeGestureRecognizer>(std::move(actionName), direction, std::move(action));
    }

    View* view() const { return view_; }
    const std::string& actionName() const { return actionName_; }
    Direction direction;
    bool enabled = true;

    // A finger's swipe: runs the action when it goes this recogniser's way and the recogniser is
    // enabled and attached. Returns whether it ran.
    bool swipe(Direction swiped);

  private:
    friend class View;
    void attach(View* view) { view_ = view; }

    std::string actionName_;
    Action action_;
    View* view_ = nullptr;
};

}  // namespace kit
