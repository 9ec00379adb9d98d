#pragma once

#include <string>

namespace kit {

// A notice the application asks the system to show at a time of its choosing.
struct LocalNotification {
    double fireDate = 0;  // seconds since 1970
    std::string alertBody;

    bool operator==(const LocalNotification&) const = default;
};

}  // namespace kit
