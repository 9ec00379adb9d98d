#include "kit/ui/Application.h"

#include "kit/ui/Keyboard.h"
#include "kit/ui/Screen.h"
#include "kit/ui/Window.h"

namespace kit {

namespace {

std::string schemeOf(const std::string& url) {
    std::size_t colon = url.find(':');
    return colon == std::string::npos ? "" : url.substr(0, colon);
}

}  // namespace

Application& Application::shared() {
    static Application application;
    return application;
}

Application::Application() {
    reset();
}

void Application::reset() {
    if (window_) {
        window_->setRootViewController(nullptr);
    }
    Keyboard::shared().forget(nullptr);
    window_ = std::make_shared<Window>(Screen::mainScreen().bounds());
    window_->makeKeyAndVisible();
    applicationIconBadgeNumber = 0;
    applicationState = State::Active;
    schemes_.clear();
    scheduled_.clear();
    applicationsOpened_.clear();
}

bool Application::openURL(const std::string& url) {
    return canOpenURL(url);
}

bool Application::canOpenURL(const std::string& url) const {
    return schemes_.count(schemeOf(url)) > 0;
}

void Application::scheduleLocalNotification(const LocalNotification& notification) {
    scheduled_.push_back(notification);
}

void Application::cancelAllLocalNotifications() {
    scheduled_.clear();
}

void Application::setCanOpenScheme(const std::string& scheme, bool installed) {
    if (installed) {
        schemes_.insert(scheme);
    } else {
        schemes_.erase(scheme);
    }
}

}  // namespace kit
