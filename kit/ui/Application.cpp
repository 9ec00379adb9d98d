/*
 * Holds the one process-wide application; its constructor runs the same reset that later gives it
 * a new window and empties what it has recorded.
 */
#include "kit/ui/Application.h"

#include "kit/ui/Keyboard.h"
#include "kit/ui/Screen.h"
#include "kit/ui/Window.h"

namespace kit {

Application& Application::shared() {
    static Application application;
    return application;
}

Application::Application() {
    reset();
}

void Application::reset() {
    // Only a later reset finds an old window here, and it drops that window's root controller
    // before replacing it.
    if (window_) {
        window_->setRootViewController(nullptr);
    }
    Keyboard::shared().forget(nullptr);
    window_ = std::make_shared<Window>(Screen::mainScreen().bounds());
    window_->makeKeyAndVisible();
    applicationIconBadgeNumber = 0;
    applicationState = State::Active;
    scheduled_.clear();
    applicationsOpened_.clear();
}

void Application::scheduleLocalNotification(const LocalNotification& notification) {
    scheduled_.push_back(notification);
}

void Application::cancelAllLocalNotifications() {
    scheduled_.clear();
}

}  // namespace kit
