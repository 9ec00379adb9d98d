/*
 * Computes haversine distances on a sphere and, inversely, points at a given distance north or
 * east. Coordinates come in and go out in degrees, while the trigonometry works in radians.
 */
#include "kit/services/Geo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {

double Geo::radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}
double Geo::degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

double Geo::distance(Coordinate a, Coordinate b) {
    double latitudeA = radians(a.latitude);
    double latitudeB = radians(b.latitude);
    double sinHalfLatitude = std::sin((latitudeB - latitudeA) / 2);
    double sinHalfLongitude = std::sin(radians(b.longitude - a.longitude) / 2);
    double h = sinHalfLatitude * sinHalfLatitude +
               std::cos(latitudeA) * std::cos(latitudeB) * sinHalfLongitude * sinHalfLongitude;
    // Rounding could push h just outside 0 to 1, and one of the square roots below would then be
    // NaN.
    h = std::clamp(h, 0.0, 1.0);
    // atan2 is better conditioned than asin(sqrt(h)) near the antipode.
    return 2 * earthRadius * std::atan2(std::sqrt(h), std::sqrt(1 - h));
}

Coordinate Geo::offsetNorth(Coordinate from, double metres) {
    // Along a meridian the arc is metres / earthRadius, so 1000 m adds about 0.00899 degrees.
    return {from.latitude + degrees(metres / earthRadius), from.longitude};
}

Coordinate Geo::offsetEast(Coordinate from, double metres) {
    // Inverse of the haversine along a parallel: d = 2R asin(cos(lat) sin(dLon / 2)).
    double halfAngle = std::sin(std::abs(metres) / (2 * earthRadius)) / std::cos(radians(from.latitude));
    // Near a pole the parallel can be too short for the distance; the min keeps asin in its
    // domain.
    double longitudeStep = degrees(2 * std::asin(std::min(1.0, halfAngle)));
    return {from.latitude, from.longitude + std::copysign(longitudeStep, metres)};
}

}  // namespace kit
