#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/ui/View.h"

namespace kit {

// A view that reports touches to its targets. Only touch-up-inside is used by the screens;
// each action keeps its name (the selector's) so the simulator can find and name it.
class Control : public View {
  public:
    using Action = std::function<void(Control& sender)>;

    using View::View;

    bool enabled = true;
    bool selected = false;
    bool highlighted = false;

    void addTarget(std::string actionName, Action action);
    void removeAllTargets() { actions_.clear(); }
    bool hasAction(const std::string& actionName) const;
    // Runs every touch-up-inside action, in the order they were added, whatever the state.
    void sendActionsForTouchUpInside();

  private:
    std::vector<std::pair<std::string, Action>> actions_;
};

}  // namespace kit
