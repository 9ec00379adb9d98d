#pragma once

#include <memory>
#include <string>

#include "kit/ui/GestureRecognizer.h"

namespace kit {

// A swipe in one direction on the view it is attached to; swipes in other directions pass it
// by.
class SwipeGestureRecognizer : public GestureRecognizer<SwipeGestureRecognizer> {
  public:
    enum class Direction { Right, Left, Up, Down };

    SwipeGestureRecognizer(std::string actionName, Direction direction, Action action)
        : GestureRecognizer(std::move(actionName), std::move(action)), direction(direction) {}
    static std::shared_ptr<SwipeGestureRecognizer> make(std::string actionName, Direction direction,
                                                        Action action) {
        return std::make_shared<SwipeGestureRecognizer>(std::move(actionName), direction, std::move(action));
    }

    Direction direction;

    // A finger's swipe: runs the action when it goes this recogniser's way and the recogniser is
    // enabled and attached. Returns whether it ran.
    bool swipe(Direction swiped) { return swiped == direction && fire(); }
};

}  // namespace kit
