#pragma once

#include "kit/services/DeviceLocation.h"
#include "kit/services/FixFilter.h"
#include "kit/services/UserLocation.h"

namespace kit {

class LocationServiceDelegate {
  public:
    virtual ~LocationServiceDelegate() = default;
    virtual void didUpdateUserLocation(const UserLocation&) {}
    virtual void didUpdateUserHeading(const UserLocation&) {}
    virtual void didFailToLocateUserWithError(const LocationError&) {}
};

// The map library's user-location service. While started it passes the receiver's fixes that
// clear its filter to its current delegate only (none while the delegate is cleared). The
// distance filter and the desired accuracy are settings of the library for the whole process.
class LocationService : private DeviceLocation::Listener {
  public:
    LocationService() = default;
    ~LocationService() override;
    LocationService(const LocationService&) = delete;
    LocationService& operator=(const LocationService&) = delete;

    // Not owned: a screen sets itself when it appears and clears itself when it leaves.
    LocationServiceDelegate* delegate = nullptr;

    static void setLocationDistanceFilter(double metres);
    static double locationDistanceFilter();
    static void setLocationDesiredAccuracy(double metres);
    static double locationDesiredAccuracy();
    // Back to no filter and the best accuracy (a fresh process).
    static void resetSettings();

    void startUserLocationService();
    void stopUserLocationService();
    bool isStarted() const { return started_; }

    // The last fix and heading passed on; isUpdating while started.
    const UserLocation& userLocation() const { return userLocation_; }

  private:
    void deviceDidUpdateLocation(const Location& fix) override;
    void deviceDidUpdateHeading(double degrees) override;
    void deviceDidFail(const LocationError& error) override;

    bool started_ = false;
    FixFilter filter_;
    UserLocation userLocation_;
};

}  // namespace kit
