#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/services/AnnotationView.h"
#include "kit/services/Location.h"
#include "kit/services/MapView.h"
#include "store/SKDatabase.h"

// The run's track on the run screen's map: the line, the start and end pins and the numbered
// kilometre flags, and the pin and line views the map asks for. Pins take their colour from
// the state at the moment the map asks: green before the start pin exists, purple once the run
// stopped, the kilometre flag while a run is tracked.
class RunTrackMap {
  public:
    explicit RunTrackMap(kit::MapView& map) : map_(map) {}

    // Redraws the line; the first position of a tracked run gets the start pin.
    void drawWalkPolylineBy(const std::vector<kit::Location>& locations);
    std::shared_ptr<kit::PointAnnotation> creatPointWithLocaiton(kit::Coordinate coordinate,
                                                                 const std::string& title);
    // One flag per kilometre row of the run; flags already on the map are kept, not made again.
    void drawStagePoints(const SKDatabase::Records& rows);
    // The run stopped: the end pin at its last accepted position.
    void endAt(kit::Coordinate coordinate);
    // Lets the map fit the whole line, a little wider than its box.
    void fitPolyLine();
    // Removes the line and every pin.
    void clean();

    std::shared_ptr<kit::AnnotationView> viewForAnnotation(
        const std::shared_ptr<kit::PointAnnotation>& annotation);
    static std::shared_ptr<kit::PolylineView> viewForOverlay(const std::shared_ptr<kit::Polyline>& polyline);

    // Called after every pin is made: a pin may start a spoken report.
    std::function<void()> onPinMade;

    // 1 with no run tracked (at load and after stop), 0 while a new or resumed run is tracked.
    std::uint64_t trail = 1;
    std::int32_t nowStage = 0;
    std::shared_ptr<kit::Polyline> polyLine;
    std::shared_ptr<kit::PointAnnotation> startPoint;
    std::shared_ptr<kit::PointAnnotation> endPoint;
    std::vector<std::shared_ptr<kit::PointAnnotation>> arrayAnnotations;

  private:
    kit::MapView& map_;
};
