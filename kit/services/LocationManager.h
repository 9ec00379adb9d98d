#pragma once

#include <optional>
#include <vector>

#include "kit/services/DeviceLocation.h"
#include "kit/services/FixFilter.h"

namespace kit {

class LocationManager;

class LocationManagerDelegate {
  public:
    virtual ~LocationManagerDelegate() = default;
    virtual void didUpdateLocations(LocationManager&, const std::vector<Location>&) {}
    virtual void didFailWithError(LocationManager&, const LocationError&) {}
};

// The platform's location manager. Screens run one beside the map library's service so that
// updates go on in the background; it passes fixes to its delegate when it has one.
class LocationManager : private DeviceLocation::Listener {
  public:
    LocationManager() = default;
    ~LocationManager() override;
    LocationManager(const LocationManager&) = delete;
    LocationManager& operator=(const LocationManager&) = delete;

    LocationManagerDelegate* delegate = nullptr;
    double distanceFilter = distanceFilterNone;
    double desiredAccuracy = LocationAccuracy::best;
    // With "always" authorisation, a started manager with this flag keeps fixes coming while
    // the application is in the background.
    bool allowsBackgroundLocationUpdates = false;
    // The receiver here never pauses on its own; kept as the screens set it.
    bool pausesLocationUpdatesAutomatically = true;

    static AuthorizationStatus authorizationStatus();
    void requestAlwaysAuthorization();

    void startUpdatingLocation();
    void stopUpdatingLocation();

    // The last fix passed on, if any.
    const std::optional<Location>& location() const { return location_; }

  private:
    void deviceDidUpdateLocation(const Location& fix) override;
    void deviceDidUpdateHeading(double) override {}
    void deviceDidFail(const LocationError& error) override;
    bool keepsUpdatingInBackground() const override { return allowsBackgroundLocationUpdates; }

    bool updating_ = false;
    FixFilter filter_;
    std::optional<Location> location_;
};

}  // namespace kit
