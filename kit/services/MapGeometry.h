#pragma once

#include <algorithm>

#include "kit/services/Coordinate.h"

namespace kit {

// Points of the flat (Web-Mercator) world map: x grows east, y grows south.
struct MapPoint {
    double x = 0;
    double y = 0;

    bool operator==(const MapPoint&) const = default;
};

struct MapSize {
    double width = 0;
    double height = 0;

    bool operator==(const MapSize&) const = default;
};

// A negative width or height counts from the far edge.
struct MapRect {
    MapPoint origin;
    MapSize size;

    bool operator==(const MapRect&) const = default;
    double minX() const { return std::min(origin.x, origin.x + size.width); }
    double maxX() const { return std::max(origin.x, origin.x + size.width); }
    double minY() const { return std::min(origin.y, origin.y + size.height); }
    double maxY() const { return std::max(origin.y, origin.y + size.height); }
    MapPoint mid() const { return {(minX() + maxX()) / 2, (minY() + maxY()) / 2}; }
};

struct CoordinateSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
};

struct CoordinateRegion {
    Coordinate center;
    CoordinateSpan span;
};

}  // namespace kit
