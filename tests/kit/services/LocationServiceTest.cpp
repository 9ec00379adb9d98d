/*
 * Follows position fixes, headings and failures from a simulated device through location services
 * to their delegates. Tests push events into the shared DeviceLocation, and each started service
 * decides whether to pass them on, by distance, accuracy, permission and background state. Fixes
 * are expected within the delivering call, while a denial arrives on the run loop's next turn.
 * Device state and the filter settings are shared by all services, so the fixture resets both
 * before and after each test.
 */
#include "kit/services/LocationService.h"

#include <gtest/gtest.h>

#include "kit/foundation/RunLoop.h"
#include "kit/services/Geo.h"
#include "kit/services/LocationManager.h"

namespace kit {
namespace {

// Keeps events in order of arrival, so tests can check both how many came through and which ones.
struct RecordingDelegate : LocationServiceDelegate {
    std::vector<Location> fixes;
    std::vector<double> headings;
    std::vector<LocationError::Code> failures;

    void didUpdateUserLocation(const UserLocation& user) override { fixes.push_back(user.location); }
    void didUpdateUserHeading(const UserLocation& user) override { headings.push_back(user.heading); }
    void didFailToLocateUserWithError(const LocationError& error) override { failures.push_back(error.code); }
};

class LocationServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A manual clock stands still unless advanced, which lets a test compare a fix's timestamp
        // with now() exactly.
        RunLoop::main().reset(std::make_shared<ManualClock>());
        DeviceLocation::shared().reset();
        LocationService::resetSettings();
    }
    void TearDown() override {
        DeviceLocation::shared().reset();
        LocationService::resetSettings();
    }

    // The default accuracy of 5 m is for tests where accuracy plays no part.
    void deliver(Coordinate where, double accuracy = 5.0) {
        DeviceLocation::shared().deliverFix(where, accuracy);
    }

    const Coordinate home{39.9, 116.4};
};

TEST_F(LocationServiceTest, FixesReachOnlyTheCurrentDelegateOfAStartedService) {
    RecordingDelegate first;
    RecordingDelegate second;
    LocationService service;
    service.delegate = &first;
    deliver(home);
    EXPECT_TRUE(first.fixes.empty()) << "not started yet";

    service.startUserLocationService();
    deliver(home);
    // The service keeps running without a delegate. The 50 m fix goes to nobody and isn't handed
    // to the next delegate later.
    service.delegate = nullptr;
    deliver(Geo::offsetNorth(home, 50));
    service.delegate = &second;
    deliver(Geo::offsetNorth(home, 100));
    service.stopUserLocationService();
    // Dropped after the stop: it neither reaches the second delegate nor replaces the stored
    // position checked at the end.
    deliver(Geo::offsetNorth(home, 150));

    ASSERT_EQ(first.fixes.size(), 1u);
    EXPECT_EQ(first.fixes[0].coordinate, home);
    EXPECT_EQ(first.fixes[0].timestamp, RunLoop::main().now());
    ASSERT_EQ(second.fixes.size(), 1u);
    EXPECT_EQ(second.fixes[0].coordinate, Geo::offsetNorth(home, 100));
    // The service still keeps the fix passed while nobody listened.
    EXPECT_EQ(service.userLocation().location.coordinate, Geo::offsetNorth(home, 100));
}

TEST_F(LocationServiceTest, EveryStartedServiceHearsTheDevice) {
    RecordingDelegate a;
    RecordingDelegate b;
    LocationService first;
    LocationService second;
    first.delegate = &a;
    second.delegate = &b;
    first.startUserLocationService();
    second.startUserLocationService();
    deliver(home);
    DeviceLocation::shared().deliverHeading(90);
    DeviceLocation::shared().deliverFailure({LocationError::Code::LocationUnknown});
    // Both delegates must hold exactly one of each event, so one service taking an event doesn't
    // use it up for the other.
    for (auto* delegate : {&a, &b}) {
        EXPECT_EQ(delegate->fixes.size(), 1u);
        EXPECT_EQ(delegate->headings, std::vector<double>{90});
        EXPECT_EQ(delegate->failures, std::vector{LocationError::Code::LocationUnknown});
    }
}

TEST_F(LocationServiceTest, DistanceFilterMeasuresFromTheLastFixPassedOn) {
    // A setting of the class, not of one service, so it applies to whatever service is running.
    LocationService::setLocationDistanceFilter(5.0);
    RecordingDelegate delegate;
    LocationService service;
    service.delegate = &delegate;
    service.startUserLocationService();

    deliver(home);                           // first fix always passes
    deliver(Geo::offsetNorth(home, 4.9));    // too close
    deliver(Geo::offsetNorth(home, 5.01));   // 5.01 from home: passes
    deliver(Geo::offsetNorth(home, 9.9));    // 4.89 from the last passed: too close
    deliver(Geo::offsetNorth(home, 10.02));  // passes
    // Three separates the rule from its neighbours. Measured from the last delivered fix, the
    // steps of 4.9, 0.11, 4.89 and 0.12 m would let only the first fix through; measured always
    // from home, 9.9 would pass too and make four.
    ASSERT_EQ(delegate.fixes.size(), 3u);
    EXPECT_EQ(delegate.fixes[1].coordinate, Geo::offsetNorth(home, 5.01));
    EXPECT_EQ(delegate.fixes[2].coordinate, Geo::offsetNorth(home, 10.02));

    // A restart forgets the reference: the next fix passes even when close.
    service.stopUserLocationService();
    service.startUserLocationService();
    deliver(Geo::offsetNorth(home, 10.03));
    EXPECT_EQ(delegate.fixes.size(), 4u);
}

TEST_F(LocationServiceTest, DesiredAccuracyDropsCoarserFixesUnlessTheBestIsAsked) {
    RecordingDelegate delegate;
    LocationService service;
    service.delegate = &delegate;
    service.startUserLocationService();

    LocationService::setLocationDesiredAccuracy(LocationAccuracy::best);
    deliver(home, 150);
    // Changed while the service runs; it counts from the next fix on, without a restart.
    LocationService::setLocationDesiredAccuracy(LocationAccuracy::hundredMeters);
    deliver(Geo::offsetEast(home, 20), 150);
    // Exactly at the limit of 100 m still passes. The 150 m fix before it is dropped, though the
    // same accuracy passed under best.
    deliver(Geo::offsetEast(home, 40), 100);
    ASSERT_EQ(delegate.fixes.size(), 2u);
    EXPECT_EQ(delegate.fixes[0].horizontalAccuracy, 150);
    EXPECT_EQ(delegate.fixes[1].coordinate, Geo::offsetEast(home, 40));
}

TEST_F(LocationServiceTest, DeniedLocationUseReportsAFailureAndNoFixes) {
    // The answer has to be in place before a manager asks, because the request below settles the
    // status.
    DeviceLocation::shared().setAuthorizationAnswer(AuthorizationStatus::Denied);
    LocationManager manager;
    manager.requestAlwaysAuthorization();
    EXPECT_EQ(LocationManager::authorizationStatus(), AuthorizationStatus::Denied);

    RecordingDelegate delegate;
    LocationService service;
    service.delegate = &delegate;
    service.startUserLocationService();
    EXPECT_TRUE(delegate.failures.empty()) << "told on the loop's next turn, not inside start";
    // One turn of the loop delivers the failure. Code that starts a service can therefore finish
    // its own set-up before it hears of a denial.
    RunLoop::main().runOnce();
    EXPECT_EQ(delegate.failures, std::vector{LocationError::Code::Denied});
    deliver(home);
    EXPECT_TRUE(delegate.fixes.empty());
}

TEST_F(LocationServiceTest, BackgroundFixesNeedAManagerAllowedToRunThere) {
    RecordingDelegate delegate;
    LocationService service;
    service.delegate = &delegate;
    service.startUserLocationService();
    LocationManager manager;
    manager.requestAlwaysAuthorization();
    manager.startUpdatingLocation();
    DeviceLocation::shared().setInBackground(true);

    // Dropped although the service is started and a manager is updating: neither is enough in the
    // background without the manager's flag.
    deliver(home);
    EXPECT_TRUE(delegate.fixes.empty());

    // The flag is looked at when a fix comes in, so setting it needs no restart of the manager or
    // the service.
    manager.allowsBackgroundLocationUpdates = true;
    deliver(home);
    EXPECT_EQ(delegate.fixes.size(), 1u);
    // The manager receives the fix as well as opening the way for the service.
    EXPECT_EQ(manager.location()->coordinate, home);

    // The flag stays true, but a manager that has stopped updating no longer lets background fixes
    // through.
    manager.stopUpdatingLocation();
    deliver(Geo::offsetEast(home, 30));
    EXPECT_EQ(delegate.fixes.size(), 1u);
}

TEST_F(LocationServiceTest, AServiceMayStopAnotherFromItsCallback) {
    auto other = std::make_unique<LocationService>();
    struct Stopper : LocationServiceDelegate {
        std::unique_ptr<LocationService>* victim;
        void didUpdateUserLocation(const UserLocation&) override { victim->reset(); }
    } stopper;
    // Points at the owning pointer itself, so the callback can destroy the other service in the
    // middle of a delivery.
    stopper.victim = &other;
    LocationService first;
    first.delegate = &stopper;
    // Started before the other service, so the victim is still waiting for this same fix when it
    // is destroyed. The device has to notice that a listener has gone during its round and must
    // not call it.
    first.startUserLocationService();
    RecordingDelegate never;
    other->delegate = &never;
    other->startUserLocationService();

    deliver(home);
    EXPECT_EQ(other, nullptr);
    EXPECT_TRUE(never.fixes.empty());
}

}  // namespace
}  // namespace kit
