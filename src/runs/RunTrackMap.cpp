/*
 * Keeps the run's line, pins and flags on the map in step with the positions and rows handed in.
 * The map's request for a pin view is answered from startPoint, trail and nowStage as they stand
 * at that moment, so the order in which fields are set and pins are added decides how a pin looks.
 * The line is replaced as a whole on each redraw, while pins stay until clean.
 */
#include "runs/RunTrackMap.h"

#include "kit/services/MapProjection.h"
#include "runs/StageFlagView.h"

namespace {

constexpr const char* trackPinReuseIdentifier = "myAnnotation";
constexpr double trackFittedZoomOut = 0.3;

}  // namespace

void RunTrackMap::drawWalkPolylineBy(const std::vector<kit::Location>& locations) {
    std::vector<kit::MapPoint> points;
    for (const kit::Location& location : locations) {
        if (points.empty() && trail == 0 && !startPoint) {
            // startPoint is still null while the pin is being added, so a view requested during
            // that call comes out green.
            startPoint = creatPointWithLocaiton(location.coordinate, "起点");
        }
        points.push_back(kit::MapProjection::mapPointForCoordinate(location.coordinate));
    }
    if (polyLine) {
        map_.removeOverlay(polyLine);
    }
    polyLine = kit::Polyline::withPoints(std::move(points));
    if (polyLine) {
        map_.addOverlay(polyLine);
    }
}

std::shared_ptr<kit::PointAnnotation> RunTrackMap::creatPointWithLocaiton(kit::Coordinate coordinate,
                                                                          const std::string& title) {
    auto annotation = std::make_shared<kit::PointAnnotation>(kit::PointAnnotation{coordinate, title});
    map_.addAnnotation(annotation);
    if (onPinMade) {
        onPinMade();
    }
    return annotation;
}

void RunTrackMap::drawStagePoints(const SKDatabase::Records& rows) {
    nowStage = 0;
    std::size_t index = 0;
    for (const auto& row : rows) {
        if (row->spare1.intValue() != 1) {
            continue;
        }
        // Advanced before the flag is added, because its view takes its number from nowStage. With
        // two flags kept and three kilometre rows, the first two rows only count up and the third
        // gets flag 3.
        nowStage = static_cast<std::int32_t>(++index);
        if (index <= arrayAnnotations.size()) {
            continue;
        }
        kit::Coordinate at{row->lat.floatValue(), row->lon.floatValue()};
        arrayAnnotations.push_back(creatPointWithLocaiton(at, "阶段"));
    }
}

void RunTrackMap::endAt(kit::Coordinate coordinate) {
    // A run that never got a start pin gets no end pin either. trail has to be 1 before the map
    // asks for this view, or the pin comes out red or as a kilometre flag.
    if (startPoint) {
        endPoint = creatPointWithLocaiton(coordinate, "终点");
    }
}

void RunTrackMap::fitPolyLine() {
    if (!polyLine || polyLine->points().empty()) {
        return;
    }
    map_.setVisibleMapRect(polyLine->boundingMapRect());
    // The level is read after the fit, so the 0.3 is taken off the zoom that just holds the line.
    map_.setZoomLevel(map_.zoomLevel() - trackFittedZoomOut);
}

void RunTrackMap::clean() {
    for (auto* pin : {&startPoint, &endPoint}) {
        if (*pin) {
            map_.removeAnnotation(*pin);
            // Resetting startPoint is what lets the next tracked line get a start pin.
            pin->reset();
        }
    }
    if (polyLine) {
        map_.removeOverlay(polyLine);
        polyLine.reset();
    }
    map_.removeAnnotations(arrayAnnotations);
    arrayAnnotations.clear();
}

std::shared_ptr<kit::AnnotationView> RunTrackMap::viewForAnnotation(
    const std::shared_ptr<kit::PointAnnotation>& annotation) {
    using PinColor = kit::PinAnnotationView::PinColor;
    if (startPoint && trail != 1 && nowStage > 0) {
        return StageFlagView::make(annotation, trackPinReuseIdentifier, nowStage);
    }
    auto pin = std::make_shared<kit::PinAnnotationView>(annotation, trackPinReuseIdentifier);
    if (!startPoint) {
        pin->pinColor = PinColor::Green;
    } else if (trail == 1) {
        pin->pinColor = PinColor::Purple;
    } else {
        pin->pinColor = PinColor::Red;
    }
    pin->animatesDrop = true;
    pin->draggable = false;
    return pin;
}

std::shared_ptr<kit::PolylineView> RunTrackMap::viewForOverlay(
    const std::shared_ptr<kit::Polyline>& polyline) {
    auto line = std::make_shared<kit::PolylineView>(polyline);
    kit::Color fill = kit::Color::clear();
    fill.alpha = 0.7;
    line->fillColor = fill;
    line->strokeColor = kit::Color::rgba(1.0, 84 / 255.0, 0);
    line->lineWidth = 3.0;
    return line;
}
