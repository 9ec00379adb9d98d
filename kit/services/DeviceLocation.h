#pragma once

#include <vector>

#include "kit/services/Location.h"

namespace kit {

// The phone's location receiver: tests and the simulator deliver fixes, headings and failures
// here, and it hands them to every started location service. Main thread only.
//
// Nothing arrives while the user has denied location use (a service started then is told so
// on the loop's next turn), nor while the application is in the background unless a started
// service keeps updates alive there with "always" authorisation.
class DeviceLocation {
  public:
    class Listener {
      public:
        virtual ~Listener() = default;
        virtual void deviceDidUpdateLocation(const Location& fix) = 0;
        virtual void deviceDidUpdateHeading(double degrees) = 0;
        virtual void deviceDidFail(const LocationError& error) = 0;
        virtual bool keepsUpdatingInBackground() const { return false; }
    };

    static DeviceLocation& shared();

    // A fix with timestamp 0 is stamped with the run loop's current time.
    void deliverFix(Location fix);
    void deliverFix(Coordinate coordinate, double horizontalAccuracy = 5.0, double altitude = 0.0);
    void deliverHeading(double degrees);
    void deliverFailure(LocationError error);

    AuthorizationStatus authorizationStatus() const { return status_; }
    // What the user answers when the application asks (default: always allowed).
    void setAuthorizationAnswer(AuthorizationStatus answer) { answer_ = answer; }
    // Asks once: a status already decided stays.
    void requestAuthorization();

    void setInBackground(bool background) { inBackground_ = background; }

    void addListener(Listener* listener);
    void removeListener(Listener* listener);
    bool isListening(const Listener* listener) const;

    // Forgets the listeners, the authorisation and the background state (a fresh device).
    void reset();

  private:
    DeviceLocation() = default;
    bool delivers() const;
    template <class Call>
    void forEachListener(Call call);

    std::vector<Listener*> listeners_;
    AuthorizationStatus status_ = AuthorizationStatus::NotDetermined;
    AuthorizationStatus answer_ = AuthorizationStatus::AuthorizedAlways;
    bool inBackground_ = false;
};

}  // namespace kit
