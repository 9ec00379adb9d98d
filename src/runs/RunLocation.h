#pragma once

#include <memory>

#include "kit/services/Location.h"
#include "kit/services/LocationManager.h"
#include "kit/services/LocationService.h"
#include "kit/services/MapView.h"

// Where the run screen's fixes come from: the map library's location service delivers them;
// the platform's location manager runs beside it only to keep updates alive in the background.
class RunLocation {
  public:
    static std::unique_ptr<kit::LocationManager> startBackgroundUpdates();
    // The service at best accuracy, the map following the user's position.
    static std::unique_ptr<kit::LocationService> startService(kit::MapView& map,
                                                              kit::LocationServiceDelegate* delegate);
    // Tracking: fixes at least 5 m apart, the map no longer following.
    static void restartForTracking(kit::LocationService& service, kit::MapView& map);
    static void showRegionAround(kit::MapView& map, kit::Coordinate center, bool animated);
};
