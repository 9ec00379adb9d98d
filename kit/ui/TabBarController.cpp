/*
 * Holds the tabs and swaps the shown one's view when the selection or the list changes. Selection
 * by code and by finger meet in select; only tapTab asks and tells the delegate. A change stores
 * the new state first, then swaps the views, and runs the appearance transition only while this
 * controller is itself on screen.
 */
#include "kit/ui/TabBarController.h"

#include <algorithm>

#include "kit/ui/Screen.h"

namespace kit {

TabBarController::~TabBarController() {
    // The tabs are shared and may outlive this controller, so each is released as its child first.
    for (auto& screen : tabs_) {
        releaseChild(*screen);
    }
}

void TabBarController::loadView() {
    setView(std::make_shared<View>(Screen::mainScreen().bounds()));
    view()->addSubview(tabBar());
    showChildView(nullptr, shownChild());
}

const std::shared_ptr<View>& TabBarController::tabBar() {
    // Made once, on first request, even before the view loads; its frame keeps the screen size of
    // that moment, such as y = 667 - 49 = 618.
    if (!tabBar_) {
        const Screen& screen = Screen::mainScreen();
        tabBar_ = std::make_shared<View>(
            Rect::make(0, screen.height() - tabBarHeight, screen.width(), tabBarHeight));
        tabBar_->identifier = "tabBar";
    }
    return tabBar_;
}

ViewController* TabBarController::shownChild() const {
    // The range check also covers an empty list, where index 0 has no screen.
    return selected_ >= 0 && selected_ < static_cast<int>(tabs_.size())
               ? tabs_[static_cast<std::size_t>(selected_)].get()
               : nullptr;
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    ViewController* shown = shownChild();
    return shown ? tabs_[static_cast<std::size_t>(selected_)] : nullptr;
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> screens,
                                          bool animated) {
    // Taken before tabs_ is emptied; the shared pointer keeps the outgoing screen alive through
    // the swap and transition.
    std::shared_ptr<ViewController> oldShown = selectedViewController();
    std::vector<std::shared_ptr<ViewController>> old = std::move(tabs_);
    tabs_ = std::move(screens);
    for (auto& screen : tabs_) {
        adoptChild(*screen);
    }
    // Index 3 with two new tabs falls back to 0.
    if (selected_ >= static_cast<int>(tabs_.size())) {
        selected_ = 0;
    }
    ViewController* newShown = shownChild();
    // If the same screen is still shown, replacing the tabs around it causes no view swap or
    // appearance calls.
    if (oldShown.get() != newShown) {
        showChildView(oldShown.get(), newShown);
        if (isAppeared()) {
            transition(oldShown.get(), newShown, animated, false);
        }
    }
    for (auto& screen : old) {
        // Releases only screens that left the list and still have this parent; one that another
        // controller has adopted meanwhile is left to it.
        if (screen->parentViewController() == this &&
            std::find(tabs_.begin(), tabs_.end(), screen) == tabs_.end()) {
            releaseChild(*screen);
        }
    }
}

void TabBarController::setSelectedIndex(int index) {
    select(index, false);
}

void TabBarController::select(int index, bool animated) {
    if (index < 0 || index >= static_cast<int>(tabs_.size()) || index == selected_) {
        return;
    }
    ViewController* oldShown = shownChild();
    selected_ = index;
    ViewController* newShown = shownChild();
    showChildView(oldShown, newShown);
    // Keeps the bar above the tab's view just shown. Before the view loads there is nothing to
    // reorder.
    if (isViewLoaded() && tabBar_) {
        view()->bringSubviewToFront(*tabBar_);
    }
    if (isAppeared()) {
        transition(oldShown, newShown, animated, false);
    }
}

bool TabBarController::tapTab(int index) {
    if (index < 0 || index >= static_cast<int>(tabs_.size())) {
        return false;
    }
    ViewController& target = *tabs_[static_cast<std::size_t>(index)];
    // The locked pointer keeps the delegate alive across both of its calls.
    auto listener = delegate.lock();
    if (listener && !listener->shouldSelectViewController(*this, target)) {
        return false;
    }
    // Tapping the tab already selected changes nothing here, but the delegate still hears of it
    // and the tap returns true.
    select(index, false);
    if (listener) {
        listener->didSelectViewController(*this, target);
    }
    return true;
}

}  // namespace kit
