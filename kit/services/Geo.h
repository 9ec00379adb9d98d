#pragma once

#include "kit/services/Coordinate.h"

namespace kit {

// The one measure of distance on the earth used by the location services, the screens and the
// tests: great-circle (haversine) distance on a sphere of the earth's mean radius. Within a
// few tenths of a percent of the ellipsoid, which is far below the receiver's own error.
class Geo {
  public:
    static constexpr double earthRadius = 6371008.8;  // metres, the IUGG mean radius

    static double distance(Coordinate a, Coordinate b);

    // Points at exactly `metres` of this distance from `from`: due north along the meridian
    // (negative goes south), and due east along the parallel (same latitude; negative goes west).
    static Coordinate offsetNorth(Coordinate from, double metres);
    static Coordinate offsetEast(Coordinate from, double metres);

    static double radians(double degrees);
    static double degrees(double radians);
};

}  // namespace kit
