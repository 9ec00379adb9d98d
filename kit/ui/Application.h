#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/LocalNotification.h"

namespace kit {

class Window;

// The running application as the platform sees it: its key window, the badge of its icon, its
// state, the URLs and other applications it asked the system to open and the local notifications
// it scheduled.
class Application {
  public:
    enum class State { Active, Inactive, Background };

    static Application& shared();
    // A fresh, visible key window of the screen's size and a cleared state (a test's start).
    void reset();

    const std::shared_ptr<Window>& keyWindow() const { return window_; }

    int applicationIconBadgeNumber = 0;
    State applicationState = State::Active;

    // A client library sends the user to another application (a payment application): the system
    // brings it to the front, which the simulator carries out. In the order asked.
    void openApplication(const std::string& name) { applicationsOpened_.push_back(name); }
    const std::vector<std::string>& applicationsOpened() const { return applicationsOpened_; }

    void scheduleLocalNotification(const LocalNotification& notification);
    const std::vector<LocalNotification>& scheduledLocalNotifications() const { return scheduled_; }
    void cancelAllLocalNotifications();

  private:
    Application();

    std::shared_ptr<Window> window_;
    std::vector<LocalNotification> scheduled_;
    std::vector<std::string> applicationsOpened_;
};

}  // namespace kit
