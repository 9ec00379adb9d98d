/*
 * Keeps a stack of screens, root first and visible one last. Pushing, popping and removing each
 * build the wanted stack and pass it to replaceStack, which alone changes the stack after
 * construction, so adoption, the view swap, the transition and release happen in one order.
 */
#include "kit/ui/NavigationController.h"

#include <algorithm>

#include "kit/ui/Screen.h"

namespace kit {

NavigationController::NavigationController(std::shared_ptr<ViewController> rootViewController) {
    if (rootViewController) {
        adoptChild(*rootViewController);
        stack_.push_back(std::move(rootViewController));
    }
}

NavigationController::~NavigationController() {
    for (auto& screen : stack_) {
        releaseChild(*screen);
    }
}

void NavigationController::loadView() {
    setView(std::make_shared<View>(Screen::mainScreen().bounds()));
    showChildView(nullptr, shownChild());
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    return stack_.empty() ? nullptr : stack_.back();
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> screens,
                                              bool animated) {
    replaceStack(std::move(screens), animated);
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> screen, bool animated) {
    // A screen already in the stack is not pushed again, so each push adds a distinct entry.
    if (!screen || std::find(stack_.begin(), stack_.end(), screen) != stack_.end()) {
        return;
    }
    auto screens = stack_;
    screens.push_back(std::move(screen));
    replaceStack(std::move(screens), animated);
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
    // The root is not popped: a stack of one stays as it is.
    if (stack_.size() < 2) {
        return nullptr;
    }
    auto popped = replaceStack({stack_.begin(), stack_.end() - 1}, animated);
    return popped.empty() ? nullptr : popped.front();
}

void NavigationController::removeViewController(const ViewController& screen, bool animated) {
    auto found = std::find_if(stack_.begin(), stack_.end(),
                              [&screen](const auto& entry) { return entry.get() == &screen; });
    // The root stays here too, as does a stack that does not hold the screen.
    if (found == stack_.end() || found == stack_.begin()) {
        return;
    }
    std::vector<std::shared_ptr<ViewController>> remaining = stack_;
    // The position is carried over as an index, because an iterator into stack_ is not valid for
    // the copy.
    remaining.erase(remaining.begin() + (found - stack_.begin()));
    replaceStack(std::move(remaining), animated);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(
    bool animated) {
    if (stack_.size() < 2) {
        return {};
    }
    return replaceStack({stack_.front()}, animated);
}

// Going from A, B, C to A returns B and C in stack order and moves from C to A. The entries must
// not be null, as each is dereferenced.
std::vector<std::shared_ptr<ViewController>> NavigationController::replaceStack(
    std::vector<std::shared_ptr<ViewController>> screens, bool animated) {
    // Held by shared pointer so that the old top outlives its place in the stack until the
    // transition is done.
    std::shared_ptr<ViewController> oldTop = topViewController();
    std::vector<std::shared_ptr<ViewController>> removed;
    for (auto& screen : stack_) {
        if (std::find(screens.begin(), screens.end(), screen) == screens.end()) {
            removed.push_back(screen);
        }
    }
    for (auto& screen : screens) {
        adoptChild(*screen);
    }
    stack_ = std::move(screens);
    std::shared_ptr<ViewController> newTop = topViewController();
    // Taking out a screen below the top leaves the visible one alone, so nothing is swapped.
    if (oldTop != newTop) {
        showChildView(oldTop.get(), newTop.get());
        if (isAppeared()) {
            transition(oldTop.get(), newTop.get(), animated, false);
        }
    }
    // Released last, so the outgoing screen is still a child during its transition.
    for (auto& screen : removed) {
        releaseChild(*screen);
    }
    return removed;
}

}  // namespace kit
