/*
 * Filters the fixes of a run by accuracy and by distance from the last accepted one, and adds
 * those that pass to the distance and the positions.
 */
#include "runs/TrackMeter.h"

#include <cstdint>

namespace {

// The cast cuts the fraction off: 1999.9 m gives 1, 2000 m gives 2.
std::int32_t wholeKilometres(double metres) {
    return static_cast<std::int32_t>(metres / 1000);
}

}  // namespace

bool TrackMeter::movedFromReference(const kit::Location& fix) const {
    return !preLocation || (fix.coordinate.longitude != preLocation->coordinate.longitude &&
                            fix.coordinate.latitude != preLocation->coordinate.latitude);
}

TrackMeter::Step TrackMeter::measure(const kit::Location& fix, bool hasStartPin, bool paused) {
    if (fix.horizontalAccuracy > worstAccuracy) {
        return {Outcome::Inaccurate, false};
    }
    // The first usable fix becomes its own reference, so its step is 0 and it passes only while
    // there is no start pin.
    if (!preLocation) {
        preLocation = fix;
    }
    const double step = fix.distanceFrom(*preLocation);
    // The reference stays put on a rejected fix, so slow movement still counts: 3 m away is
    // dropped, then 6 m away is accepted as a 6 m step.
    if (step < shortestStep && hasStartPin) {
        return {Outcome::TooClose, false};
    }
    const double before = sumDistance;
    sumDistance = before + (paused ? 0.0 : step);
    locationArrayM.push_back(fix);
    preLocation = fix;
    // From 995 m a step of 10 m gives 1005 m, and 0 < 1 reports the crossing. A step over two
    // marks reports one.
    return {Outcome::Accepted, wholeKilometres(before) < wholeKilometres(sumDistance)};
}

void TrackMeter::restart() {
    preLocation.reset();
    sumDistance = 0;
    locationArrayM.clear();
}
