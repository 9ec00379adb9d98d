#pragma once

#include <memory>
#include <string>

#include "kit/ui/GestureRecognizer.h"

namespace kit {

// A tap on the view it is attached to.
class TapGestureRecognizer : public GestureRecognizer<TapGestureRecognizer> {
  public:
    TapGestureRecognizer(std::string actionName, Action action)
        : GestureRecognizer(std::move(actionName), std::move(action)) {}
    static std::shared_ptr<TapGestureRecognizer> make(std::string actionName, Action action) {
        return std::make_shared<TapGestureRecognizer>(std::move(actionName), std::move(action));
    }

    int numberOfTapsRequired = 1;

    // A finger's tap: runs the action when enabled and attached. Returns whether it ran.
    bool tap() { return fire(); }
};

}  // namespace kit
