/*
 * Runs the life of a screen: makes its view on first use, links it to parents and modal screens,
 * and sends the appearance calls in order. Modal screens hang on the root of a parent tree,
 * whichever member asked, so presenting and dismissing climb there first. A presenter owns the
 * screen it presents, while the links back are plain or weak and have to be cleared or checked.
 * Appearance goes in two steps, begin and end, which transition() drives for both screens and
 * which pass down to the shown child.
 */
#include "kit/ui/ViewController.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include <vector>

#include "kit/foundation/Log.h"
#include "kit/ui/Application.h"
#include "kit/ui/FrontDialog.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/Storyboard.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/Window.h"

namespace kit {

ViewController::~ViewController() {
    // The presented screen may be held elsewhere and outlive this one, so its plain pointer back
    // is cleared.
    if (presented_) {
        presented_->presenting_ = nullptr;
    }
}

const std::shared_ptr<View>& ViewController::view() {
    if (!view_) {
        loadView();
        // An override of loadView() may leave the view unset; a plain one of the screen's size
        // then stands in.
        if (!view_) {
            view_ = std::make_shared<View>(Screen::mainScreen().bounds());
        }
        if (view_->identifier.empty()) {
            view_->identifier = "view";
        }
        // Runs after view_ is set, so viewDidLoad() can call view() without loading again.
        viewDidLoad();
    }
    return view_;
}

void ViewController::loadView() {
    view_ = std::make_shared<View>(Screen::mainScreen().bounds());
    view_->backgroundColor = Color::white();
}

std::string ViewController::className() const {
    // On a polymorphic object typeid gives the most derived class, so a subclass gets its own
    // name.
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // When demangling fails, the mangled name is used. The buffer comes from malloc, hence the
    // free(), which accepts null.
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    std::size_t colons = name.rfind("::");
    // Drops the namespace: "app::LoginScreen" becomes "LoginScreen".
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

NavigationController* ViewController::navigationController() const {
    // The search starts at the parent, so a navigation controller does not find itself, and the
    // nearest of nested ones wins.
    for (ViewController* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        if (auto* navigation = dynamic_cast<NavigationController*>(ancestor)) {
            return navigation;
        }
    }
    return nullptr;
}

TabBarController* ViewController::tabBarController() const {
    for (ViewController* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        if (auto* tabs = dynamic_cast<TabBarController*>(ancestor)) {
            return tabs;
        }
    }
    return nullptr;
}

ViewController* ViewController::rootAncestor() {
    ViewController* root = this;
    while (root->parent_) {
        root = root->parent_;
    }
    return root;
}

ViewController* ViewController::frontmostPresented() {
    // Follows this screen's own chain and does not climb to the root; with nothing presented the
    // result is this screen.
    ViewController* front = this;
    while (front->presented_) {
        front = front->presented_.get();
    }
    return front;
}

void ViewController::presentViewController(std::shared_ptr<ViewController> screen, bool animated,
                                           std::function<void()> completion) {
    ViewController* presenter = rootAncestor();
    // A root presents one screen at a time. A refused call is logged and its completion does not
    // run.
    if (!screen || presenter->presented_) {
        Log::line("present of " + (screen ? screen->className() : std::string("nothing")) + " from " +
                  className() + " ignored: already presenting");
        return;
    }
    // The links are set before view() is called, because loading runs viewDidLoad(), which may ask
    // who presents whom.
    presenter->presented_ = screen;
    screen->presenting_ = presenter;
    // presenting_ names the root, presentedBy_ the screen that asked; dismissWhatItOpened() needs
    // the latter to tell its own screens from a sibling's.
    screen->presentedBy_ = weak_from_this();
    std::shared_ptr<View> shown = screen->view();
    shown->setFrame(Screen::mainScreen().bounds());
    Application::shared().keyWindow()->addSubview(shown);
    // Unless the presenter has fully appeared, no appearance calls are sent from here.
    if (presenter->isAppeared()) {
        transition(presenter, screen.get(), animated, true);
    }
    if (completion) {
        completion();
    }
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
    ViewController* root = rootAncestor();
    // What the root presents goes first; otherwise the root itself is dismissed by its presenter.
    // If A presents B and B presents C, a call on A closes B and C, while a call on B or C closes
    // C. The completion runs even when nothing was open.
    if (root->presented_) {
        root->dismissPresented(animated);
    } else if (root->presenting_) {
        root->presenting_->dismissPresented(animated);
    }
    if (completion) {
        completion();
    }
}

void ViewController::dismissPresented(bool animated) {
    // The move empties presented_ at once, so callbacks below see nothing presented and may
    // present anew. The local keeps the chain alive until they are done. Callers must have checked
    // that something is presented.
    std::shared_ptr<ViewController> dismissed = std::move(presented_);
    ViewController* front = dismissed->frontmostPresented();
    for (ViewController* covered = dismissed.get(); covered; covered = covered->presented_.get()) {
        // Asking first avoids loading a view merely to remove it.
        if (covered->isViewLoaded()) {
            covered->view()->removeFromSuperview();
        }
    }
    dismissed->presenting_ = nullptr;
    if (front->isAppeared()) {
        // The frontmost screen is the one that disappears. Screens between it and this one get no
        // calls here, though their views are removed too.
        transition(front, this, animated, true);
    }
}

void ViewController::dismissWhatItOpened() {
    ViewController* root = rootAncestor();
    // A screen opened by a sibling under the same root does not match and stays open.
    const bool presentsOwn = root->presented_ && root->presented_->presentedBy_.lock().get() == this;
    std::vector<const ViewController*> presented;
    for (ViewController* shown = presentsOwn ? root->presented_.get() : nullptr; shown;
         shown = shown->presented_.get()) {
        // Collects the whole chain above, so that dialogs opened from within it count as well.
        presented.push_back(shown);
    }
    auto openedHere = [&](ViewController* opener) {
        // The opener may be a child inside a presented container, so its root is looked up in the
        // chain.
        return opener == this ||
               std::find(presented.begin(), presented.end(), opener->rootAncestor()) != presented.end();
    };
    // Loops over a copy, since dismissing a dialog can change the window's list. Dialogs go before
    // the screens, while the chain still holds their openers.
    for (const auto& dialog : std::vector(Application::shared().keyWindow()->dialogs())) {
        if (std::shared_ptr<ViewController> opener = dialog->opener(); opener && openedHere(opener.get())) {
            dialog->dismiss();
        }
    }
    if (presentsOwn) {
        root->dismissPresented(false);
    }
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
    const ViewController* root = this;
    // Answers for the whole tree: a child reports what its root presents.
    while (root->parent_) {
        root = root->parent_;
    }
    return root->presented_;
}

bool ViewController::performSegueWithIdentifier(const std::string& identifier, std::any sender) {
    return Storyboard::main().performSegue(*this, identifier, std::move(sender));
}

void ViewController::beginAppearance(bool appearing, bool animated) {
    Appearance target = appearing ? Appearance::Appearing : Appearance::Disappearing;
    bool already = appearing
                       ? (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared)
                       : (appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared);
    // Repeated calls are dropped, but a turn halfway is accepted: a screen still appearing can
    // start to disappear, and then receives viewDidDisappear() without viewDidAppear().
    if (already) {
        return;
    }
    // Set before the callbacks, so a nested call in the same direction returns early.
    appearance_ = target;
    if (appearing) {
        // Loads the view if needed, so viewDidLoad() precedes viewWillAppear().
        view();
        viewWillAppear(animated);
    } else {
        viewWillDisappear(animated);
    }
    // Asked after the parent's callback, so a child switched in there is the one told.
    if (ViewController* child = shownChild()) {
        child->beginAppearance(appearing, animated);
    }
}

void ViewController::endAppearance(bool animated) {
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        viewDidAppear(animated);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(animated);
    } else {
        // Without a begun transition there is nothing to finish, and the child is not told either.
        return;
    }
    if (ViewController* child = shownChild()) {
        child->endAppearance(animated);
    }
}

// Either screen may be null. The incoming view loads before the outgoing screen hears anything;
// then come viewWillDisappear() and viewWillAppear().
void ViewController::transition(ViewController* from, ViewController* to, bool animated, bool modal) {
    if (to) {
        to->view();
    }
    if (from) {
        from->beginAppearance(false, animated);
    }
    if (to) {
        to->beginAppearance(true, animated);
    }
    // A modal change finishes the incoming screen first, so viewDidAppear() comes before
    // viewDidDisappear(); other changes finish the outgoing one first.
    ViewController* firstToFinish = modal ? to : from;
    ViewController* secondToFinish = modal ? from : to;
    if (firstToFinish) {
        firstToFinish->endAppearance(animated);
    }
    if (secondToFinish) {
        secondToFinish->endAppearance(animated);
    }
}

void ViewController::adoptChild(ViewController& child) {
    // Adopting a child again changes nothing and does not repeat the callback.
    if (child.parent_ != this) {
        child.parent_ = this;
        child.didMoveToParentViewController(this);
    }
}

void ViewController::releaseChild(ViewController& child) {
    // A child that has since moved to another parent keeps it.
    if (child.parent_ == this) {
        child.parent_ = nullptr;
        child.didMoveToParentViewController(nullptr);
    }
}

void ViewController::showChildView(ViewController* oldChild, ViewController* newChild) {
    // Switching children does not force the container's view to load.
    if (!isViewLoaded()) {
        return;
    }
    if (oldChild && oldChild != newChild && oldChild->isViewLoaded()) {
        oldChild->view()->removeFromSuperview();
    }
    if (newChild) {
        const std::shared_ptr<View>& shown = newChild->view();
        // Sized by the container's bounds and placed at its origin, whatever frame the child had
        // before.
        shown->setFrame(Rect{{0, 0}, view_->bounds().size});
        // Index 0 is the back, so other subviews of the container stay in front of the child.
        view_->insertSubview(shown, 0);
    }
}

}  // namespace kit
