#pragma once

#include <string>

#include "kit/services/Coordinate.h"

namespace kit {

// One fix of the receiver: where, how high, how sure (radius in metres) and when (seconds
// since 1970).
struct Location {
    Coordinate coordinate;
    double altitude = 0;
    double horizontalAccuracy = 0;
    double timestamp = 0;

    // Metres to the other fix, by Geo::distance.
    double distanceFrom(const Location& other) const;
};

// Accuracies a location service can be asked for, in metres; the negative ones mean "as good
// as the receiver can".
struct LocationAccuracy {
    static constexpr double bestForNavigation = -2;
    static constexpr double best = -1;
    static constexpr double nearestTenMeters = 10;
    static constexpr double hundredMeters = 100;
    static constexpr double kilometer = 1000;
    static constexpr double threeKilometers = 3000;
};

// A distance filter that lets every fix through.
inline constexpr double distanceFilterNone = -1;

enum class AuthorizationStatus { NotDetermined, Denied, AuthorizedWhenInUse, AuthorizedAlways };

struct LocationError {
    enum class Code { LocationUnknown, Denied };
    Code code = Code::LocationUnknown;

    std::string description() const;
};

}  // namespace kit
