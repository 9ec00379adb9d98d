/*
 * Connects one delegate to the shared receiver: starting registers the manager as a listener,
 * fixes run through its own filter, and admitted ones are stored before they are passed on.
 * Stopping or destroying it unregisters it.
 */
#include "kit/services/LocationManager.h"

namespace kit {

LocationManager::~LocationManager() {
    DeviceLocation::shared().removeListener(this);
}

AuthorizationStatus LocationManager::authorizationStatus() {
    return DeviceLocation::shared().authorizationStatus();
}

void LocationManager::requestAlwaysAuthorization() {
    DeviceLocation::shared().requestAuthorization();
}

void LocationManager::startUpdatingLocation() {
    // A repeated start returns here, so a running filter keeps its reference fix.
    if (updating_) {
        return;
    }
    updating_ = true;
    filter_.restart();
    DeviceLocation::shared().addListener(this);
}

void LocationManager::stopUpdatingLocation() {
    updating_ = false;
    DeviceLocation::shared().removeListener(this);
}

void LocationManager::deviceDidUpdateLocation(const Location& fix) {
    if (!filter_.admits(fix, distanceFilter, desiredAccuracy)) {
        return;
    }
    location_ = fix;
    if (delegate) {
        delegate->didUpdateLocations(*this, {fix});
    }
}

void LocationManager::deviceDidFail(const LocationError& error) {
    if (delegate) {
        delegate->didFailWithError(*this, error);
    }
}

}  // namespace kit
