/*
 * Converts between degrees and Web-Mercator map points; within the latitude limit the two methods
 * are inverses.
 */
#include "kit/services/MapProjection.h"

#include <cmath>
#include <numbers>

#include "kit/services/Geo.h"

namespace kit {

MapPoint MapProjection::mapPointForCoordinate(Coordinate coordinate) {
    // The clamp keeps y finite, since tan and 1 / cos grow without bound towards a pole.
    double latitude = Geo::radians(std::clamp(coordinate.latitude, -maxLatitude, maxLatitude));
    // Longitude 0 lands at 134217728, half of worldSize.
    double x = (coordinate.longitude + 180.0) / 360.0 * worldSize;
    double y =
        (1.0 - std::log(std::tan(latitude) + 1.0 / std::cos(latitude)) / std::numbers::pi) / 2.0 * worldSize;
    return {x, y};
}

Coordinate MapProjection::coordinateForMapPoint(MapPoint point) {
    double longitude = point.x / worldSize * 360.0 - 180.0;
    double latitude =
        Geo::degrees(std::atan(std::sinh(std::numbers::pi * (1.0 - 2.0 * point.y / worldSize))));
    return {latitude, longitude};
}

}  // namespace kit
