#pragma once

#include <string>

// The figures panel's values: speed in km/h, distance in km and calories, as shown.
struct RunFigures {
    std::string speed;
    std::string distance;
    std::string calories;

    // All "0" until the run has a clock and more than 10 metres.
    static RunFigures of(double sumDistance, double sumTime);
};
