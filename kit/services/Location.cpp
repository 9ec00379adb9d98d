/*
 * Supplies the distance between two fixes, from their coordinates alone without altitude, and the
 * text for an error.
 */
#include "kit/services/Location.h"

#include "kit/services/Geo.h"

namespace kit {

double Location::distanceFrom(const Location& other) const {
    return Geo::distance(coordinate, other.coordinate);
}

std::string LocationError::description() const {
    return code == Code::Denied ? "location use denied" : "location unknown";
}

}  // namespace kit
