/*
 * Turns the server's track rows into a line, a start and an end pin and kilometre flags on the
 * map. Rows without a position are dropped first, and both the line and the flags are drawn from
 * what is left. Adding an annotation and making its view are separate steps: viewForAnnotation()
 * chooses the look from the fields set so far, so the order of drawing, start, end, then stages,
 * decides which pin is which.
 */
#include "runs/RecordTrackMap.h"

#include "kit/services/MapProjection.h"
#include "runs/ClampedNumber.h"
#include "runs/StageFlagView.h"
#include "runs/TrackRowReader.h"

namespace {

constexpr const char* pinReuseIdentifier = "myAnnotation";
constexpr double fittedZoomOut = 0.3;

}  // namespace

void RecordTrackMap::resumeSprotRecoedInfoBy(const kit::Value::Array& rows) {
    std::vector<SportsDiaryRecordInfo> records = TrackRowReader::recordsOf(rows);
    // Done before both drawing steps, so that line, pins and flags rest on the same records.
    std::erase_if(records,
                  [](const SportsDiaryRecordInfo& record) { return !TrackRowReader::isPositioned(record); });
    locationArrayM.clear();
    for (const SportsDiaryRecordInfo& record : records) {
        kit::Location location;
        location.coordinate = {record.lat.floatValue(), record.lon.floatValue()};
        locationArrayM.push_back(location);
    }
    drawResumeWalkPolylineBy(locationArrayM);
    drawStagePoints(records);
}

void RecordTrackMap::drawResumeWalkPolylineBy(const std::vector<kit::Location>& locations) {
    // An empty track draws nothing: no pins, no line, the map left where it is.
    if (locations.empty()) {
        return;
    }
    std::vector<kit::MapPoint> points;
    points.reserve(locations.size());
    for (const kit::Location& location : locations) {
        points.push_back(kit::MapProjection::mapPointForCoordinate(location.coordinate));
    }
    startPoint = creatPointWithLocaiton(locations.front(), "起点");
    // Raised between the two pins, so that the next view asked for takes the end pin's colour.
    isEndPointShow = true;
    endPoint = creatPointWithLocaiton(locations.back(), "终点");
    polyLine = kit::Polyline::withPoints(points);
    // Without a line the two pins stay, but the map is not moved.
    if (polyLine) {
        map_.addOverlay(polyLine);
        mapViewFitPolyLine(*polyLine);
    }
}

void RecordTrackMap::mapViewFitPolyLine(const kit::Polyline& polyline) {
    // The smallest corner with a positive size: the rectangle that holds the whole track.
    map_.setVisibleMapRect(polyline.boundingMapRect());
    // Leaves a margin around the track: a fitted zoom of 16.0 becomes 15.7.
    map_.setZoomLevel(map_.zoomLevel() - fittedZoomOut);
}

void RecordTrackMap::drawStagePoints(const std::vector<SportsDiaryRecordInfo>& records) {
    struct Stage {
        const SportsDiaryRecordInfo* record;
        std::int32_t kilometre;
    };
    nowStage = 0;
    std::vector<Stage> stages;
    for (const SportsDiaryRecordInfo& record : records) {
        const auto kilometre = ClampedNumber::of<std::int32_t>(record.sumLoc.floatValue() / 1000);
        // Keeps the first record of each new whole kilometre. With sumDistance at 0, totals of
        // 999, 1005, 1990 and 2003 metres give 0, 1, 1 and 2, so the second and fourth get flags.
        // A jump from 1005 to 3100 gives flag 3 and no flag 2.
        if (kilometre > sumDistance) {
            stages.push_back({&record, kilometre});
            sumDistance = kilometre;
        }
    }
    for (const Stage& stage : stages) {
        // Set before the annotation is added, since viewForAnnotation() takes the flag's number
        // from it.
        nowStage = stage.kilometre;
        kit::Location location;
        location.coordinate = {stage.record->lat.floatValue(), stage.record->lon.floatValue()};
        arrayAnnotations.push_back(creatPointWithLocaiton(location, "阶段"));
    }
}

std::shared_ptr<kit::PointAnnotation> RecordTrackMap::creatPointWithLocaiton(const kit::Location& location,
                                                                             const std::string& title) {
    auto annotation =
        std::make_shared<kit::PointAnnotation>(kit::PointAnnotation{location.coordinate, title});
    map_.addAnnotation(annotation);
    return annotation;
}

std::shared_ptr<kit::AnnotationView> RecordTrackMap::viewForAnnotation(
    const std::shared_ptr<kit::PointAnnotation>& annotation) {
    using PinColor = kit::PinAnnotationView::PinColor;
    auto pin = std::make_shared<kit::PinAnnotationView>(annotation, pinReuseIdentifier);
    // The annotation itself is not looked at. On a first track startPoint is still null while the
    // start pin is being added, so that pin falls through to green, and the end pin then gets
    // purple; each branch flips its flag so that it is not taken twice in a row.
    if (startPoint && isEndPointShow) {
        pin->pinColor = PinColor::Purple;
        isEndPointShow = false;
    } else if (!isStartPointShow) {
        pin->pinColor = PinColor::Green;
        isStartPointShow = true;
    } else if (nowStage >= 1) {
        return StageFlagView::make(annotation, pinReuseIdentifier, nowStage);
    } else {
        pin->pinColor = PinColor::Red;
    }
    pin->animatesDrop = true;
    pin->draggable = false;
    return pin;
}

std::shared_ptr<kit::PolylineView> RecordTrackMap::viewForOverlay(
    const std::shared_ptr<kit::Polyline>& polyline) {
    auto line = std::make_shared<kit::PolylineView>(polyline);
    line->fillColor = kit::Color::rgba(0, 0, 0, 0);
    line->strokeColor = kit::Color::rgba(1.0, 84 / 255.0, 0);
    line->lineWidth = 3.0;
    return line;
}
