#pragma once

#include <memory>
#include <vector>

#include "kit/ui/ViewController.h"

namespace kit {

// A stack of screens; the top one is shown. Changes of the top screen while the stack is on
// screen bring the appearance calls of a navigation change.
class NavigationController : public ViewController {
  public:
    explicit NavigationController(std::shared_ptr<ViewController> rootViewController = nullptr);
    ~NavigationController() override;
    static std::shared_ptr<NavigationController> make(std::shared_ptr<ViewController> rootViewController) {
        return std::make_shared<NavigationController>(std::move(rootViewController));
    }

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> screens, bool animated = false);
    std::shared_ptr<ViewController> topViewController() const;

    void pushViewController(std::shared_ptr<ViewController> screen, bool animated);
    // nullptr when only the root is left.
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
    // Takes `screen` out of the stack wherever it stands: popped when it is on top, else removed
    // from under the top, which stays shown. Nothing when it is the root or not in the stack.
    void removeViewController(const ViewController& screen, bool animated);

    bool navigationBarHidden = false;
    void setNavigationBarHidden(bool hidden, bool /*animated*/) { navigationBarHidden = hidden; }

    void loadView() override;

  protected:
    ViewController* shownChild() const override { return stack_.empty() ? nullptr : stack_.back().get(); }

  private:
    // The common step of every change: the new stack, the views swapped, the appearance calls.
    std::vector<std::shared_ptr<ViewController>> replaceStack(
        std::vector<std::shared_ptr<ViewController>> screens, bool animated);

    std::vector<std::shared_ptr<ViewController>> stack_;
};

}  // namespace kit
