/*
 * Sets up and restarts the sources of position fixes and frames the map around a point.
 * startService() begins with the map following the user; restartForTracking() later takes the same
 * service and map and switches them to recording. Both factory functions hand ownership to the
 * caller, who has to keep the result.
 */
#include "runs/RunLocation.h"

#include "runs/TrackMeter.h"

namespace {

// Degrees of the region shown around a position, in the map library's single precision.
constexpr float regionSpan = 0.01f;

}  // namespace

std::unique_ptr<kit::LocationManager> RunLocation::startBackgroundUpdates() {
    auto manager = std::make_unique<kit::LocationManager>();
    manager->requestAlwaysAuthorization();
    manager->allowsBackgroundLocationUpdates = true;
    // Otherwise the platform may pause updates by itself when the user seems to stand still.
    manager->pausesLocationUpdatesAutomatically = false;
    manager->startUpdatingLocation();
    return manager;
}

std::unique_ptr<kit::LocationService> RunLocation::startService(kit::MapView& map,
                                                                kit::LocationServiceDelegate* delegate) {
    auto service = std::make_unique<kit::LocationService>();
    // Set before the service starts, so that the first fix already has a receiver.
    service->delegate = delegate;
    kit::LocationService::setLocationDesiredAccuracy(kit::LocationAccuracy::best);

    map.rotateEnabled = true;
    map.updateLocationViewWithParam({false, false, 0, 0});

    service->stopUserLocationService();
    map.setShowsUserLocation(false);
    map.setUserTrackingMode(kit::MapView::UserTrackingMode::Follow);
    map.setShowsUserLocation(true);
    service->startUserLocationService();
    return service;
}

void RunLocation::restartForTracking(kit::LocationService& service, kit::MapView& map) {
    service.stopUserLocationService();
    // The filter is a static setting rather than one of this service, and it is changed while the
    // service is stopped so that the restart picks it up.
    kit::LocationService::setLocationDistanceFilter(TrackMeter::shortestStep);
    service.startUserLocationService();
    map.setUserTrackingMode(kit::MapView::UserTrackingMode::None);
}

void RunLocation::showRegionAround(kit::MapView& map, kit::Coordinate center, bool animated) {
    kit::CoordinateRegion region{center, {regionSpan, regionSpan}};
    map.setRegion(map.regionThatFits(region), animated);
}
