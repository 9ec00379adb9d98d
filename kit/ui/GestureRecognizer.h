#pragma once

#include <functional>
#include <string>
#include <utility>

namespace kit {

class View;

// What every gesture recogniser keeps: the view it is attached to, whether it is enabled, and
// its action with the action's name, so the simulator can name what a gesture does.
template <class Recognizer>
class GestureRecognizer {
  public:
    using Action = std::function<void(Recognizer&)>;

    View* view() const { return view_; }
    const std::string& actionName() const { return actionName_; }
    bool enabled = true;

  protected:
    GestureRecognizer(std::string actionName, Action action)
        : actionName_(std::move(actionName)), action_(std::move(action)) {}

    // Runs the action when the recogniser is enabled and attached. Returns whether it ran.
    bool fire() {
        if (!enabled || !view_ || !action_) {
            return false;
        }
        action_(static_cast<Recognizer&>(*this));
        return true;
    }

  private:
    friend class View;
    void attach(View* view) { view_ = view; }

    std::string actionName_;
    Action action_;
    View* view_ = nullptr;
};

}  // namespace kit
