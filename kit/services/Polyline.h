#pragma once

#include <memory>
#include <vector>

#include "kit/services/MapGeometry.h"

namespace kit {

// A line through map points, laid over the map.
class Polyline {
  public:
    // nullptr for no points: there is no line to draw.
    static std::shared_ptr<Polyline> withPoints(std::vector<MapPoint> points);

    const std::vector<MapPoint>& points() const { return points_; }
    // The smallest rectangle holding every point.
    MapRect boundingMapRect() const;

  private:
    explicit Polyline(std::vector<MapPoint> points) : points_(std::move(points)) {}

    std::vector<MapPoint> points_;
};

}  // namespace kit
