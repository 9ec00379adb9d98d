#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"
#include "kit/services/AnnotationView.h"
#include "kit/services/Location.h"
#include "kit/services/MapView.h"
#include "records/SportsDiaryRecordInfo.h"

// A stored run's track on the run details' map: the line fitted into view, the start and end
// pins and a numbered flag at every whole kilometre. Pins take their colour in the order the map
// asks for their views: the end pin purple, the start pin green, then the flags.
class RecordTrackMap {
  public:
    explicit RecordTrackMap(kit::MapView& map) : map_(map) {}

    // The rows of the stored track; rows without a position are left out.
    void resumeSprotRecoedInfoBy(const kit::Value::Array& rows);
    void drawResumeWalkPolylineBy(const std::vector<kit::Location>& locations);
    void mapViewFitPolyLine(const kit::Polyline& polyline);
    void drawStagePoints(const std::vector<SportsDiaryRecordInfo>& records);
    std::shared_ptr<kit::PointAnnotation> creatPointWithLocaiton(const kit::Location& location,
                                                                 const std::string& title);

    std::shared_ptr<kit::AnnotationView> viewForAnnotation(
        const std::shared_ptr<kit::PointAnnotation>& annotation);
    static std::shared_ptr<kit::PolylineView> viewForOverlay(const std::shared_ptr<kit::Polyline>& polyline);

    std::shared_ptr<kit::Polyline> polyLine;
    std::shared_ptr<kit::PointAnnotation> startPoint;
    std::shared_ptr<kit::PointAnnotation> endPoint;
    std::vector<std::shared_ptr<kit::PointAnnotation>> arrayAnnotations;
    std::vector<kit::Location> locationArrayM;
    std::int32_t nowStage = 0;
    // The last whole kilometre flagged.
    double sumDistance = 0;
    bool isStartPointShow = false;
    bool isEndPointShow = false;

  private:
    kit::MapView& map_;
};
