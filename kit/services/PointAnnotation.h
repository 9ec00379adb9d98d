#pragma once

#include <string>

#include "kit/services/Coordinate.h"

namespace kit {

// A pin's place and title on the map.
struct PointAnnotation {
    Coordinate coordinate;
    std::string title;
};

}  // namespace kit
