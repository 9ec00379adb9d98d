#pragma once

#include <array>
#include <memory>

#include "kit/ui/Button.h"
#include "kit/ui/TabBarController.h"

// The frame of a logged-in user: four tab screens from the storyboard and a button bar of its
// own over the place of the platform's tab bar, which stays hidden. Starts on the profile tab
// and announces every appearance with "StartAppAceeptPush".
class VantuTabBarViewController : public kit::TabBarController {
  public:
    static constexpr int tabCount = 4;
    static constexpr int circlesTab = 0;
    static constexpr int profileTab = 3;

    // The four screens come before the frame's view, so only the start tab's view loads.
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void initViewController();
    void initTabBarView();
    void selectTapButtonItem(kit::Button& button);
    // Loads the screen of a tab not shown yet, so that it registers in its push roles; the tab
    // shown stays.
    void loadTabScreen(int tab);

    std::shared_ptr<kit::View> tabBarView;

  private:
    std::array<std::weak_ptr<kit::Button>, tabCount> buttons_;
};
