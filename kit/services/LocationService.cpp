/*
 * Registers with the shared receiver while started and keeps one UserLocation that fixes and
 * headings update in place. Fixes must pass the filter; headings and failures go straight through.
 * The filter's limits come from one process-wide settings object, while the last admitted fix
 * belongs to each service.
 */
#include "kit/services/LocationService.h"

namespace kit {

namespace {
struct LibrarySettings {
    double distanceFilter = distanceFilterNone;
    double desiredAccuracy = LocationAccuracy::best;
};
LibrarySettings& librarySettings() {
    static LibrarySettings settings;
    return settings;
}
}  // namespace

LocationService::~LocationService() {
    DeviceLocation::shared().removeListener(this);
}

void LocationService::setLocationDistanceFilter(double metres) {
    librarySettings().distanceFilter = metres;
}
double LocationService::locationDistanceFilter() {
    return librarySettings().distanceFilter;
}
void LocationService::setLocationDesiredAccuracy(double metres) {
    librarySettings().desiredAccuracy = metres;
}
double LocationService::locationDesiredAccuracy() {
    return librarySettings().desiredAccuracy;
}
void LocationService::resetSettings() {
    librarySettings() = LibrarySettings();
}

void LocationService::startUserLocationService() {
    if (started_) {
        return;
    }
    started_ = true;
    userLocation_.isUpdating = true;
    // Forgotten before registering, so the first fix is not measured against one from an earlier
    // run.
    filter_.restart();
    DeviceLocation::shared().addListener(this);
}

void LocationService::stopUserLocationService() {
    // The last location and heading stay readable through userLocation() after a stop.
    started_ = false;
    userLocation_.isUpdating = false;
    DeviceLocation::shared().removeListener(this);
}

void LocationService::deviceDidUpdateLocation(const Location& fix) {
    // The settings are read for each fix, so a change also reaches services already running.
    if (!filter_.admits(fix, locationDistanceFilter(), locationDesiredAccuracy())) {
        return;
    }
    userLocation_.location = fix;
    if (delegate) {
        delegate->didUpdateUserLocation(userLocation_);
    }
}

void LocationService::deviceDidUpdateHeading(double degrees) {
    userLocation_.heading = degrees;
    if (delegate) {
        delegate->didUpdateUserHeading(userLocation_);
    }
}

void LocationService::deviceDidFail(const LocationError& error) {
    if (delegate) {
        delegate->didFailToLocateUserWithError(error);
    }
}

}  // namespace kit
