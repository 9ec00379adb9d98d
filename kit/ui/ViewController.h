#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/View.h"

namespace kit {

class NavigationController;
class StoryboardSegue;
class TabBarController;

// A screen. Its view is made on first access (loadView, then viewDidLoad); the appearance calls
// come in the platform's order when it is pushed, popped, switched to, presented, dismissed or
// made the window's root. Containers (navigation, tabs) pass appearance on to the child they
// show; a presented screen covers the whole tree of its presenter.
class ViewController : public std::enable_shared_from_this<ViewController> {
  public:
    ViewController() = default;
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // This screen as one of the delegate interfaces it implements, for the objects that hold
    // their delegates weakly.
    template <class T>
    std::weak_ptr<T> weakAs() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }

    // Loads the view on first access. It carries the identifier "view" unless loadView named it.
    const std::shared_ptr<View>& view();
    bool isViewLoaded() const { return view_ != nullptr; }
    // Makes the screen's view; the default is a plain view of the screen's size.
    virtual void loadView();
    void setView(std::shared_ptr<View> view) { view_ = std::move(view); }

    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    // The screen has been taken into a container, or out of it (nullptr): popped, removed from
    // under another screen, or let go with its container.
    virtual void didMoveToParentViewController(ViewController* /*parent*/) {}

    std::string title;
    // The id it was made under by a storyboard ("" for screens made in code).
    std::string storyboardId;
    // The class name without namespace, for the driver's "screen" line.
    virtual std::string className() const;

    ViewController* parentViewController() const { return parent_; }
    NavigationController* navigationController() const;
    TabBarController* tabBarController() const;

    // Presents over the whole tree this screen belongs to; a tree already presenting something
    // presents nothing more (logged). The completion runs once the new screen has appeared.
    void presentViewController(std::shared_ptr<ViewController> screen, bool animated,
                               std::function<void()> completion = {});
    // Dismisses what this tree presents, or else the presented tree this screen belongs to.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const;
    // Takes down what this screen opened: the presentation it asked for, with what stands over it,
    // and the sheets and questions it and those screens opened. Nothing another screen opened.
    void dismissWhatItOpened();

    virtual void prepareForSegue(StoryboardSegue& /*segue*/) {}
    // A segue of the storyboard "Main" from this screen; false (and a log line) when unknown.
    bool performSegueWithIdentifier(const std::string& identifier, std::any sender = {});

    bool isAppeared() const { return appearance_ == Appearance::Appeared; }
    // The screen in front of this tree's presentations (itself when it presents nothing).
    ViewController* frontmostPresented();

    // Containers and the window drive appearance through these; each call happens once per
    // change, the screen's own first, then the child it shows.
    void beginAppearance(bool appearing, bool animated);
    void endAppearance(bool animated);
    // Appearance calls of a change from one screen to another. Modal changes finish the
    // appearing screen first, navigation changes the disappearing one.
    static void transition(ViewController* from, ViewController* to, bool animated, bool modal);

  protected:
    // The child this container shows, which shares its appearance.
    virtual ViewController* shownChild() const { return nullptr; }
    void adoptChild(ViewController& child);
    void releaseChild(ViewController& child);
    // Puts the child's view in this container's view, filling it, in place of the old one.
    void showChildView(ViewController* oldChild, ViewController* newChild);

  private:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    ViewController* rootAncestor();
    void dismissPresented(bool animated);

    std::shared_ptr<View> view_;
    ViewController* parent_ = nullptr;
    std::shared_ptr<ViewController> presented_;
    ViewController* presenting_ = nullptr;
    // The screen that asked for this one to be presented.
    std::weak_ptr<ViewController> presentedBy_;
    Appearance appearance_ = Appearance::Disappeared;
};

}  // namespace kit
