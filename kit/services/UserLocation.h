#pragma once

#include "kit/services/Location.h"

namespace kit {

// The map library's user position: the latest fix and heading its location service passed on.
struct UserLocation {
    Location location;
    double heading = -1;  // degrees from true north; negative until a heading arrives
    bool isUpdating = false;
};

}  // namespace kit
