/*
 * Keeps a flat map as a centre in map points plus a zoom level, and draws it onto a graphics
 * context. Regions and rectangles are not stored: setters reduce them to centre and zoom, and
 * getters rebuild them from those two and the view size. Annotations and overlays are held
 * together with views asked of the delegate when they are added, so the delegate has to be set
 * before that to supply them.
 */
#include "kit/services/MapView.h"

#include <algorithm>
#include <cmath>

#include "kit/services/MapProjection.h"
#include "kit/ui/GraphicsContext.h"
#include "kit/ui/Screen.h"

namespace kit {

namespace {
// The map opens on Beijing until it is told where to look.
constexpr Coordinate startCenter{39.915, 116.404};
constexpr double pointsPerMapTileAtZoomZero = 256.0;

const Color groundColor = Color::rgba(0.95, 0.94, 0.91);
const Color userDotColor = Color::rgba(0.2, 0.5, 1.0);
const Color otherViewColor = Color::rgba(1.0, 0.6, 0.0);

Color colorOfPin(const AnnotationView& view) {
    auto* pin = dynamic_cast<const PinAnnotationView*>(&view);
    if (!pin) {
        return otherViewColor;
    }
    switch (pin->pinColor) {
        case PinAnnotationView::PinColor::Green:
            return Color::rgba(0.1, 0.7, 0.2);
        case PinAnnotationView::PinColor::Purple:
            return Color::rgba(0.5, 0.2, 0.7);
        case PinAnnotationView::PinColor::Red:
            // Red shares the return after the switch, which also covers a value outside the
            // enumeration.
            break;
    }
    return Color::rgba(0.9, 0.1, 0.1);
}
}  // namespace

MapView::MapView(Rect frame) : View(frame), center_(MapProjection::mapPointForCoordinate(startCenter)) {}

Size MapView::viewSize() const {
    Size size = bounds().size;
    // A map not laid out yet fills the screen.
    return size.width > 0 && size.height > 0 ? size : Screen::mainScreen().bounds().size;
}

double MapView::mapPointsPerPoint() const {
    // Each zoom level halves the scale: 1048576 map points per screen point at zoom 0, 1024 at
    // zoom 10.
    return MapProjection::worldSize / (pointsPerMapTileAtZoomZero * std::exp2(zoomLevel_));
}

double MapView::clampedZoom(double zoomLevel) {
    return std::clamp(zoomLevel, minZoomLevel, maxZoomLevel);
}

double MapView::zoomToFit(MapSize size, Size room) const {
    // The tighter axis decides, so that the area fits in both. The floor of 1.0 covers padding
    // that leaves no room and would otherwise give a zero or negative divisor.
    double ratio = std::max(std::abs(size.width) / std::max(room.width, 1.0),
                            std::abs(size.height) / std::max(room.height, 1.0));
    // An area without extent, such as a single point, has no ratio to invert and gets the closest
    // zoom.
    if (ratio <= 0) {
        return maxZoomLevel;
    }
    // Inverts mapPointsPerPoint(): a ratio of 1024 gives log2(268435456 / (256 * 1024)) = 10.
    return clampedZoom(std::log2(MapProjection::worldSize / (pointsPerMapTileAtZoomZero * ratio)));
}

void MapView::setUserTrackingMode(UserTrackingMode mode) {
    trackingMode_ = mode;
    // Centres at once when a user location is known; otherwise the next updateLocationData() does
    // it.
    if (mode != UserTrackingMode::None && userLocation_) {
        center_ = MapProjection::mapPointForCoordinate(userLocation_->location.coordinate);
    }
}

void MapView::updateLocationData(const UserLocation& userLocation) {
    userLocation_ = userLocation;
    if (trackingMode_ != UserTrackingMode::None) {
        center_ = MapProjection::mapPointForCoordinate(userLocation.location.coordinate);
    }
}

Coordinate MapView::centerCoordinate() const {
    return MapProjection::coordinateForMapPoint(center_);
}

void MapView::setCenterCoordinate(Coordinate center, bool) {
    center_ = MapProjection::mapPointForCoordinate(center);
}

void MapView::setZoomLevel(double zoomLevel) {
    zoomLevel_ = clampedZoom(zoomLevel);
}

// Measured between projected corners, because the same latitude span covers more map points the
// further it lies from the equator.
MapSize MapView::mapSizeOf(const CoordinateRegion& region) {
    const Coordinate& c = region.center;
    const CoordinateSpan& s = region.span;
    MapPoint northWest = MapProjection::mapPointForCoordinate(
        {c.latitude + s.latitudeDelta / 2, c.longitude - s.longitudeDelta / 2});
    MapPoint southEast = MapProjection::mapPointForCoordinate(
        {c.latitude - s.latitudeDelta / 2, c.longitude + s.longitudeDelta / 2});
    return {southEast.x - northWest.x, southEast.y - northWest.y};
}

// Takes centre and zoom as arguments so that regionThatFits() can try out values without changing
// the map.
CoordinateRegion MapView::regionAt(MapPoint center, double zoomLevel) const {
    Size size = viewSize();
    double scale = MapProjection::worldSize / (pointsPerMapTileAtZoomZero * std::exp2(zoomLevel));
    double halfWidth = size.width * scale / 2;
    double halfHeight = size.height * scale / 2;
    Coordinate northWest =
        MapProjection::coordinateForMapPoint({center.x - halfWidth, center.y - halfHeight});
    Coordinate southEast =
        MapProjection::coordinateForMapPoint({center.x + halfWidth, center.y + halfHeight});
    // The centre is unprojected by itself: Mercator stretches with latitude, so the mean of the
    // corner latitudes would be a different place.
    return {MapProjection::coordinateForMapPoint(center),
            {northWest.latitude - southEast.latitude, southEast.longitude - northWest.longitude}};
}

CoordinateRegion MapView::region() const {
    return regionAt(center_, zoomLevel_);
}

CoordinateRegion MapView::regionThatFits(const CoordinateRegion& region) const {
    return regionAt(MapProjection::mapPointForCoordinate(region.center),
                    zoomToFit(mapSizeOf(region), viewSize()));
}

void MapView::setRegion(const CoordinateRegion& region, bool) {
    center_ = MapProjection::mapPointForCoordinate(region.center);
    zoomLevel_ = zoomToFit(mapSizeOf(region), viewSize());
}

MapRect MapView::visibleMapRect() const {
    Size size = viewSize();
    double scale = mapPointsPerPoint();
    return {{center_.x - size.width * scale / 2, center_.y - size.height * scale / 2},
            {size.width * scale, size.height * scale}};
}

void MapView::setVisibleMapRect(const MapRect& rect, bool animated) {
    setVisibleMapRect(rect, EdgeInsets{}, animated);
}

void MapView::setVisibleMapRect(const MapRect& rect, const EdgeInsets& padding, bool) {
    Size size = viewSize();
    Size room{size.width - padding.left - padding.right, size.height - padding.top - padding.bottom};
    // The zoom is set first because the shifts below are in map points and need the new scale.
    zoomLevel_ = zoomToFit({rect.maxX() - rect.minX(), rect.maxY() - rect.minY()}, room);
    // The rectangle's middle goes to the middle of the padded room, not of the view.
    double scale = mapPointsPerPoint();
    // With left 100 and right 0, the room's middle lies 50 points right of the view's, so the
    // centre moves 50 * scale map points west.
    double shiftX = (padding.left - padding.right) / 2 * scale;
    double shiftY = (padding.top - padding.bottom) / 2 * scale;
    MapPoint middle = rect.mid();
    center_ = {middle.x - shiftX, middle.y - shiftY};
}

// The result counts from the view's top-left corner; a place outside the visible area gives
// negative values or ones beyond the view's size.
Point MapView::pointForMapPoint(MapPoint point) const {
    MapRect visible = visibleMapRect();
    double scale = mapPointsPerPoint();
    return {(point.x - visible.origin.x) / scale, (point.y - visible.origin.y) / scale};
}

void MapView::addAnnotation(const std::shared_ptr<PointAnnotation>& annotation) {
    // The lookup doubles as the duplicate test: annotations are compared by address, not by
    // coordinate, so two at the same place can both be shown.
    if (!annotation || viewForAnnotation(*annotation)) {
        return;
    }
    std::shared_ptr<AnnotationView> view =
        delegate ? delegate->viewForAnnotation(*this, annotation) : nullptr;
    // The fallback pin gives each entry a view, which the duplicate test above and drawMap() rely
    // on.
    if (!view) {
        view = std::make_shared<PinAnnotationView>(annotation, "");
    }
    annotations_.push_back({annotation, view});
}

void MapView::removeAnnotation(const std::shared_ptr<PointAnnotation>& annotation) {
    std::erase_if(annotations_, [&](const ShownAnnotation& shown) { return shown.annotation == annotation; });
}

void MapView::removeAnnotations(const std::vector<std::shared_ptr<PointAnnotation>>& annotations) {
    for (const auto& annotation : annotations) {
        removeAnnotation(annotation);
    }
}

std::vector<std::shared_ptr<PointAnnotation>> MapView::annotations() const {
    std::vector<std::shared_ptr<PointAnnotation>> list;
    for (const auto& shown : annotations_) {
        list.push_back(shown.annotation);
    }
    return list;
}

std::shared_ptr<AnnotationView> MapView::viewForAnnotation(const PointAnnotation& annotation) const {
    auto found = std::find_if(annotations_.begin(), annotations_.end(), [&](const ShownAnnotation& shown) {
        return shown.annotation.get() == &annotation;
    });
    return found == annotations_.end() ? nullptr : found->view;
}

void MapView::addOverlay(const std::shared_ptr<Polyline>& polyline) {
    if (!polyline || viewForOverlay(*polyline)) {
        return;
    }
    // Unlike an annotation's, this view may stay null; drawLine() then leaves the polyline out.
    overlays_.push_back({polyline, delegate ? delegate->viewForOverlay(*this, polyline) : nullptr});
}

void MapView::removeOverlay(const std::shared_ptr<Polyline>& polyline) {
    std::erase_if(overlays_, [&](const ShownOverlay& shown) { return shown.polyline == polyline; });
}

std::vector<std::shared_ptr<Polyline>> MapView::overlays() const {
    std::vector<std::shared_ptr<Polyline>> list;
    for (const auto& shown : overlays_) {
        list.push_back(shown.polyline);
    }
    return list;
}

std::shared_ptr<PolylineView> MapView::viewForOverlay(const Polyline& polyline) const {
    auto found = std::find_if(overlays_.begin(), overlays_.end(),
                              [&](const ShownOverlay& shown) { return shown.polyline.get() == &polyline; });
    return found == overlays_.end() ? nullptr : found->view;
}

void MapView::drawDot(GraphicsContext& context, Point at, double size, const Color& color) const {
    context.fillRect(Rect::make(at.x - size / 2, at.y - size / 2, size, size), color);
}

void MapView::drawLine(GraphicsContext& context, const ShownOverlay& overlay) const {
    if (!overlay.view) {
        return;
    }
    const auto& points = overlay.polyline->points();
    double width = std::max(overlay.view->lineWidth, 1.0);
    Color stroke = overlay.view->strokeColor;
    // The stroke is a local copy, so the view's own colour keeps its alpha from one drawing to the
    // next.
    stroke.alpha *= overlay.view->alpha;
    // Stamps squares of the line's width along each segment, half a point apart.
    for (std::size_t i = 0; i < points.size(); ++i) {
        Point from = pointForMapPoint(points[i]);
        // The last point is paired with itself, which still stamps it, so a polyline of a single
        // point shows as a square.
        Point to = pointForMapPoint(points[i + 1 < points.size() ? i + 1 : i]);
        double length = std::hypot(to.x - from.x, to.y - from.y);
        // A segment 10 points long gets 20 steps and 21 stamps; the minimum of 1 keeps the
        // division for t from being by zero.
        int steps = std::max(1, static_cast<int>(std::ceil(length * 2)));
        for (int step = 0; step <= steps; ++step) {
            double t = static_cast<double>(step) / steps;
            drawDot(context, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, width, stroke);
        }
    }
}

std::shared_ptr<Image> MapView::takeSnapshot() const {
    GraphicsContext context(viewSize(), Screen::mainScreen().scale(), true);
    drawMap(context);
    return context.imageFromContext();
}

void MapView::drawContent(GraphicsContext& context) const {
    drawMap(context);
}

void MapView::drawMap(GraphicsContext& context) const {
    // Drawing order is stacking order: ground, then lines, then the user's dot, with annotations
    // on top.
    context.fillRect(Rect{{0, 0}, viewSize()}, groundColor);
    for (const auto& overlay : overlays_) {
        drawLine(context, overlay);
    }
    if (showsUserLocation_ && userLocation_) {
        drawDot(context,
                pointForMapPoint(MapProjection::mapPointForCoordinate(userLocation_->location.coordinate)), 8,
                userDotColor);
    }
    for (const auto& shown : annotations_) {
        // Positions are projected anew at each drawing, so a changed coordinate, centre or zoom
        // needs no cached point refreshed.
        Point at = pointForMapPoint(MapProjection::mapPointForCoordinate(shown.annotation->coordinate));
        drawDot(context, {at.x + shown.view->centerOffset.x, at.y + shown.view->centerOffset.y}, 6,
                colorOfPin(*shown.view));
    }
}

}  // namespace kit
