/*
 * Builds lines that have at least one point and measures the rectangle around them.
 */
#include "kit/services/Polyline.h"

#include <algorithm>

namespace kit {

std::shared_ptr<Polyline> Polyline::withPoints(std::vector<MapPoint> points) {
    if (points.empty()) {
        return nullptr;
    }
    return std::shared_ptr<Polyline>(new Polyline(std::move(points)));
}

// Relies on withPoints refusing an empty list, since the iterators are dereferenced. Points (2, 5)
// and (6, 1) give origin (2, 1) and size 4 by 4.
MapRect Polyline::boundingMapRect() const {
    auto [left, right] = std::minmax_element(points_.begin(), points_.end(),
                                             [](const MapPoint& a, const MapPoint& b) { return a.x < b.x; });
    auto [top, bottom] = std::minmax_element(points_.begin(), points_.end(),
                                             [](const MapPoint& a, const MapPoint& b) { return a.y < b.y; });
    return {{left->x, top->y}, {right->x - left->x, bottom->y - top->y}};
}

}  // namespace kit
