#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kit {

class View;

// A tap on the view it is attached to. The action's name is kept so the simulator can name
// what a tap does.
class TapGestureRecognizer {
  public:
    using Action = std::function<void(TapGestureRecognizer&)>;

    TapGestureRecognizer(std::string actionName, Action action)
        : actionName_(std::move(actionName)), action_(std::move(action)) {}
    static std::shared_ptr<TapGestureRecognizer> make(std::string actionName, Action action) {
        return std::make_shared<TapGestureRecognizer>(std::move(actionName), std::move(action));
    }

    View* view() const { return view_; }
    const std::string& actionName() const { return actionName_; }
    bool enabled = true;
    int numberOfTapsRequired = 1;

    // A finger's tap: runs the action when enabled and attached. Returns whether it ran.
    bool tap();

  private:
    friend class View;
    void attach(View* view) { view_ = view; }

    std::string actionName_;
    Action action_;
    View* view_ = nullptr;
};

}  // namespace kit
