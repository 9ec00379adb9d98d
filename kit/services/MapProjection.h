#pragma once

#include "kit/services/MapGeometry.h"

namespace kit {

// Web-Mercator projection onto a square world of 2^28 map points a side; latitudes beyond
// ±85.0511° (where the square ends) are held at its edge.
class MapProjection {
  public:
    static constexpr double worldSize = 268435456.0;
    static constexpr double maxLatitude = 85.05112877980659;

    static MapPoint mapPointForCoordinate(Coordinate coordinate);
    static Coordinate coordinateForMapPoint(MapPoint point);
};

}  // namespace kit
