/*
 * Keeps a window's root screen in step with its view tree and draws that tree together with the
 * dialogs in front. A new root moves the views at once, but its appearance transition runs then
 * only if the window is visible; otherwise makeKeyAndVisible runs it. Dialogs stay outside the
 * view tree, in a list from oldest to latest that snapshot draws in order and frontDialog reads
 * from the end.
 */
#include "kit/ui/Window.h"

#include <algorithm>

#include "kit/ui/FrontDialog.h"
#include "kit/ui/GraphicsContext.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/ViewController.h"

namespace kit {

Window::Window(Rect frame) : View(frame) {}

Window::~Window() = default;

std::shared_ptr<Image> Window::snapshot() const {
    const Size size = bounds().size;
    GraphicsContext context(size, Screen::mainScreen().scale(), true);
    context.fillRect(Rect{{0, 0}, size}, Color::white());
    renderInContext(context);
    for (const auto& dialog : dialogs_) {
        dialog->makeView(size)->renderInContext(context);
    }
    return context.imageFromContext();
}

void Window::setRootViewController(std::shared_ptr<ViewController> root) {
    if (root == root_) {
        return;
    }
    // The local reference keeps the old root alive until the transition below has run, although
    // the window has already let go of it.
    std::shared_ptr<ViewController> old = std::move(root_);
    root_ = std::move(root);
    ViewController* oldFront = old ? old->frontmostPresented() : nullptr;
    if (old) {
        for (ViewController* screen = old.get(); screen; screen = screen->presentedViewController().get()) {
            if (screen->isViewLoaded()) {
                screen->view()->removeFromSuperview();
            }
        }
    }
    if (root_) {
        const std::shared_ptr<View>& shown = root_->view();
        shown->setFrame(Rect{{0, 0}, bounds().size});
        // Index 0 puts the root's view behind whatever other subviews the window still holds.
        insertSubview(shown, 0);
    }
    if (visible_) {
        ViewController::transition(oldFront && oldFront->isAppeared() ? oldFront : nullptr, root_.get(),
                                   false, false);
    }
}

void Window::makeKeyAndVisible() {
    visible_ = true;
    if (root_ && !root_->isAppeared()) {
        ViewController::transition(nullptr, root_.get(), false, false);
    }
}

void Window::showDialog(std::shared_ptr<FrontDialog> dialog) {
    // A null dialog or one already listed is ignored, so a dialog stands in the list at most once.
    if (dialog && !isShowingDialog(*dialog)) {
        dialogs_.push_back(std::move(dialog));
    }
}

void Window::removeDialog(const FrontDialog& dialog) {
    std::erase_if(dialogs_, [&](auto& shown) { return shown.get() == &dialog; });
}

bool Window::isShowingDialog(const FrontDialog& dialog) const {
    return std::any_of(dialogs_.begin(), dialogs_.end(), [&](auto& shown) { return shown.get() == &dialog; });
}

std::shared_ptr<FrontDialog> Window::frontDialog() const {
    return dialogs_.empty() ? nullptr : dialogs_.back();
}

// The tests start again from the screen just reached, so a tab bar controller whose selected tab
// is a navigation controller gives that controller's top screen. An empty container is itself the
// answer, and no root gives nullptr.
ViewController* Window::frontScreen() const {
    ViewController* screen = root_.get();
    while (screen) {
        ViewController* front = screen->frontmostPresented();
        if (front != screen) {
            screen = front;
        } else if (auto* navigation = dynamic_cast<NavigationController*>(screen);
                   navigation && navigation->topViewController()) {
            screen = navigation->topViewController().get();
        } else if (auto* tabs = dynamic_cast<TabBarController*>(screen);
                   tabs && tabs->selectedViewController()) {
            screen = tabs->selectedViewController().get();
        } else {
            break;
        }
    }
    return screen;
}

}  // namespace kit
