/*
 * Builds four tab screens from storyboard ids and a row of image buttons that switches between
 * them. One table drives both, so a tab's index is at once its screen's position, its button's tag
 * and its slot in buttons_. The screens are set in loadView, the buttons are added in viewDidLoad
 * once there is a view to hold them, and a tap then moves both the selected index and the mark.
 */
#include "app/VantuTabBarViewController.h"

#include <string>

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/Storyboard.h"

namespace {

struct TabEntry {
    const char* storyboardId;
    const char* normalImage;
    const char* selectedImage;
};

// The activities pair is named the other way round from the others.
constexpr TabEntry tabs[VantuTabBarViewController::tabCount] = {
    {"GuildInteractionViewController", "e1", "e2"},
    {"HomePageViewController", "b1", "b2"},
    {"ActivityViewController", "a2", "a1"},
    {"MineViewController", "c1", "c2"},
};

}  // namespace

void VantuTabBarViewController::loadView() {
    initViewController();
    setSelectedIndex(profileTab);
    kit::TabBarController::loadView();
}

void VantuTabBarViewController::viewDidLoad() {
    kit::TabBarController::viewDidLoad();
    initTabBarView();
    tabBar()->hidden = true;
}

void VantuTabBarViewController::viewDidAppear(bool animated) {
    kit::TabBarController::viewDidAppear(animated);
    kit::NotificationCenter::defaultCenter().postNotificationName("StartAppAceeptPush");
}

void VantuTabBarViewController::initViewController() {
    std::vector<std::shared_ptr<kit::ViewController>> screens;
    for (const TabEntry& tab : tabs) {
        screens.push_back(kit::Storyboard::main().instantiateViewControllerWithIdentifier(tab.storyboardId));
    }
    setViewControllers(std::move(screens));
}

void VantuTabBarViewController::initTabBarView() {
    const kit::Screen& screen = kit::Screen::mainScreen();
    // The bar scales in single precision.
    const float s = static_cast<float>(screen.layoutScale());
    kit::SceneBuilder scene(*this, *view());
    tabBarView = scene.shared(
        scene.add("tabBarView", kit::Rect::make(0, screen.height() - 50 * s, screen.width(), 50 * s)));
    tabBarView->backgroundColor = kit::Color::rgba(1, 0, 0);
    kit::SceneBuilder bar = scene.in(*tabBarView);
    for (int i = 0; i < tabCount; ++i) {
        // Buttons are 95 wide but 94 apart, so neighbours overlap by one unit: at scale 1 they
        // start at 0, 94, 188 and 282, and the last ends at 377.
        kit::Button* button =
            bar.button("tabButton" + std::to_string(i), kit::Rect::make(94 * i * s, 0, 95 * s, 50 * s), "",
                       "selectTapButtonItem:", &VantuTabBarViewController::selectTapButtonItem);
        button->setBackgroundImageNamed(tabs[i].normalImage, kit::Button::State::Normal);
        button->setBackgroundImageNamed(tabs[i].selectedImage, kit::Button::State::Selected);
        button->tag = i;
        // Has to name the same tab as the start index set in loadView, or the marked button and
        // the screen shown would differ.
        button->selected = i == profileTab;
        buttons_[static_cast<std::size_t>(i)] = bar.shared(button);
    }
}

void VantuTabBarViewController::selectTapButtonItem(kit::Button& button) {
    button.selected = true;
    setSelectedIndex(button.tag);
    for (const auto& weakButton : buttons_) {
        auto other = weakButton.lock();
        // The tapped button is skipped by address, so tapping the current tab again leaves it
        // marked.
        if (other && other.get() != &button) {
            other->selected = false;
        }
    }
}

void VantuTabBarViewController::loadTabScreen(int tab) {
    // Asking for the view is what loads it.
    viewControllers().at(static_cast<std::size_t>(tab))->view();
}
