#pragma once

#include <memory>
#include <vector>

#include "kit/ui/ViewController.h"

namespace kit {

class TabBarController;

class TabBarControllerDelegate {
  public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool shouldSelectViewController(TabBarController&, ViewController&) { return true; }
    virtual void didSelectViewController(TabBarController&, ViewController&) {}
};

// Screens side by side, one shown at a time. A tab's view is made when the tab is first shown.
class TabBarController : public ViewController {
  public:
    static constexpr double tabBarHeight = 49;

    ~TabBarController() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return tabs_; }
    // Keeps the selected index when it is still in range, else selects the first tab.
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> screens, bool animated = false);
    int selectedIndex() const { return selected_; }
    // By code: no delegate question. An index out of range is ignored.
    void setSelectedIndex(int index);
    std::shared_ptr<ViewController> selectedViewController() const;

    std::weak_ptr<TabBarControllerDelegate> delegate;
    // The platform's tab bar at the bottom of the view (screens may hide it).
    const std::shared_ptr<View>& tabBar();

    // A finger on the platform's tab bar: the delegate may refuse. False when refused or out of
    // range.
    bool tapTab(int index);

    void loadView() override;

  protected:
    ViewController* shownChild() const override;

  private:
    void select(int index, bool animated);

    std::vector<std::shared_ptr<ViewController>> tabs_;
    int selected_ = 0;
    std::shared_ptr<View> tabBar_;
};

}  // namespace kit
