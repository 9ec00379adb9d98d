#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/VantuTabBarViewController.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Storyboard.h"
#include "kit/ui/Window.h"
#include "tests/support/Device.h"
#include "tests/support/PlaceholderViewController.h"

// The navigation controller at the window's root, or nullptr.
inline kit::NavigationController* rootNavigation(Device& device) {
    return dynamic_cast<kit::NavigationController*>(device.delegate().window->rootViewController().get());
}

// The tab frame at the bottom of the root navigation stack, or nullptr.
inline VantuTabBarViewController* tabFrame(Device& device) {
    kit::NavigationController* navigation = rootNavigation(device);
    if (!navigation || navigation->viewControllers().empty()) {
        return nullptr;
    }
    return dynamic_cast<VantuTabBarViewController*>(navigation->viewControllers().front().get());
}

inline PlaceholderViewController* tabScreen(Device& device, int index) {
    VantuTabBarViewController* frame = tabFrame(device);
    return frame ? dynamic_cast<PlaceholderViewController*>(frame->viewControllers().at(index).get())
                 : nullptr;
}

// What login does: the tab frame in a navigation controller with a hidden bar becomes the root.
inline void showTabFrame(Device& device) {
    auto frame = kit::Storyboard::main().instantiateViewControllerWithIdentifier("VantuTabBarViewController");
    auto navigation = kit::NavigationController::make(frame);
    navigation->setNavigationBarHidden(true, false);
    device.delegate().window->setRootViewController(navigation);
}
