/*
 * Holds one process-wide receiver state and fans incoming fixes, headings and failures out to the
 * registered listeners. Fixes and headings first pass delivers(), which weighs authorisation and
 * background state; failures skip that gate. Listeners are raw pointers that are not owned, so
 * each must be removed before it is destroyed.
 */
#include "kit/services/DeviceLocation.h"

#include <algorithm>

#include "kit/foundation/RunLoop.h"

namespace kit {

DeviceLocation& DeviceLocation::shared() {
    static DeviceLocation device;
    return device;
}

void DeviceLocation::reset() {
    listeners_.clear();
    status_ = AuthorizationStatus::NotDetermined;
    answer_ = AuthorizationStatus::AuthorizedAlways;
    inBackground_ = false;
}

void DeviceLocation::requestAuthorization() {
    if (status_ == AuthorizationStatus::NotDetermined) {
        status_ = answer_;
    }
}

void DeviceLocation::addListener(Listener* listener) {
    if (isListening(listener)) {
        return;
    }
    listeners_.push_back(listener);
    if (status_ == AuthorizationStatus::Denied) {
        // Posted rather than called here, so the listener hears of the denial after addListener()
        // has returned. It may be gone by then, so the pointer is looked up again before use.
        RunLoop::main().post([this, listener] {
            if (isListening(listener)) {
                listener->deviceDidFail({LocationError::Code::Denied});
            }
        });
    }
}

void DeviceLocation::removeListener(Listener* listener) {
    std::erase(listeners_, listener);
}

bool DeviceLocation::isListening(const Listener* listener) const {
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

bool DeviceLocation::delivers() const {
    if (status_ == AuthorizationStatus::Denied) {
        return false;
    }
    if (!inBackground_) {
        return true;
    }
    // One listener that keeps updating is enough, and then all listeners get the delivery, not
    // just that one.
    return status_ == AuthorizationStatus::AuthorizedAlways &&
           std::any_of(listeners_.begin(), listeners_.end(),
                       [](const Listener* listener) { return listener->keepsUpdatingInBackground(); });
}

// A listener may stop (or destroy) itself or another one from its callback: each is checked
// again before it is called.
template <class Call>
void DeviceLocation::forEachListener(Call call) {
    // Iterates over a copy because a callback may change listeners_ and invalidate its iterators;
    // a listener added meanwhile waits for the next delivery.
    auto snapshot = listeners_;
    for (Listener* listener : snapshot) {
        if (isListening(listener)) {
            call(*listener);
        }
    }
}

void DeviceLocation::deliverFix(Location fix) {
    if (!delivers()) {
        return;
    }
    if (fix.timestamp == 0) {
        fix.timestamp = RunLoop::main().now();
    }
    forEachListener([&fix](Listener& listener) { listener.deviceDidUpdateLocation(fix); });
}

void DeviceLocation::deliverFix(Coordinate coordinate, double horizontalAccuracy, double altitude) {
    deliverFix(Location{coordinate, altitude, horizontalAccuracy, 0});
}

void DeviceLocation::deliverHeading(double degrees) {
    if (!delivers()) {
        return;
    }
    forEachListener([degrees](Listener& listener) { listener.deviceDidUpdateHeading(degrees); });
}

void DeviceLocation::deliverFailure(LocationError error) {
    forEachListener([&error](Listener& listener) { listener.deviceDidFail(error); });
}

}  // namespace kit
