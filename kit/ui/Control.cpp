#include "kit/ui/Control.h"

#include <algorithm>

namespace kit {

void Control::addTarget(std::string actionName, Action action) {
    actions_.emplace_back(std::move(actionName), std::move(action));
}

bool Control::hasAction(const std::string& actionName) const {
    return std::any_of(actions_.begin(), actions_.end(),
                       [&](const auto& item) { return item.first == actionName; });
}

void Control::sendActionsForTouchUpInside() {
    // An action may remove targets or the control itself: run a copy, keep the control alive.
    auto actions = actions_;
    std::shared_ptr<View> keep = weak_from_this().lock();
    for (auto& [name, action] : actions) {
        if (action) {
            action(*this);
        }
    }
}

}  // namespace kit
