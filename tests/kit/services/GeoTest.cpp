/*
 * Checks great-circle distances against known values and checks the helpers that shift a
 * coordinate north or east by metres. Distances go through a table, each row measured in both
 * directions. The offset test then uses the distance function as its ruler, so a fault there would
 * show up in both tests.
 */
#include "kit/services/Geo.h"

#include <gtest/gtest.h>

#include <numbers>

namespace kit {
namespace {

struct KnownDistance {
    const char* name;
    Coordinate a;
    Coordinate b;
    double metres;
    double tolerance;
};

// One degree along a great circle is a ninetieth of this, the 111195.08 m used in the table.
constexpr double quarterCircle = std::numbers::pi / 2 * Geo::earthRadius;

TEST(Geo, DistanceMatchesKnownDistances) {
    // The date line row is one degree apart, not 359. In the pole row the longitudes differ on
    // purpose, since at the pole longitude makes no difference.
    const KnownDistance cases[] = {
        {"same point", {31.2, 121.5}, {31.2, 121.5}, 0, 1e-9},
        {"one degree of meridian", {0, 10}, {1, 10}, 111195.08, 0.01},
        {"a quarter of the equator", {0, 0}, {0, 90}, quarterCircle, 1e-6},
        {"equator to pole", {0, 37}, {90, 0}, quarterCircle, 1e-6},
        // Rounding of h near 1 costs the haversine a few centimetres here.
        {"antipodes", {10, 20}, {-10, -160}, 2 * quarterCircle, 0.5},
        {"across the date line", {0, 179.5}, {0, -179.5}, 111195.08, 0.01},
        {"Beijing to Shanghai", {39.9042, 116.4074}, {31.2304, 121.4737}, 1067000, 3000},
    };
    for (const auto& known : cases) {
        SCOPED_TRACE(known.name);
        EXPECT_NEAR(Geo::distance(known.a, known.b), known.metres, known.tolerance);
        EXPECT_NEAR(Geo::distance(known.b, known.a), known.metres, known.tolerance);
    }
}

TEST(Geo, OffsetsLieAtTheirDistanceAndKeepTheOtherAxis) {
    Coordinate start{39.9, 116.4};
    for (double metres : {0.2, 4.9, 5.0, 1000.0, -250.0}) {
        SCOPED_TRACE(metres);
        Coordinate north = Geo::offsetNorth(start, metres);
        EXPECT_EQ(north.longitude, start.longitude);
        // Compares two truths, so it covers both signs: for -250 neither the latitude grows nor is
        // metres above 0.
        EXPECT_EQ(north.latitude > start.latitude, metres > 0);
        EXPECT_NEAR(Geo::distance(start, north), std::abs(metres), 1e-6);

        Coordinate east = Geo::offsetEast(start, metres);
        // Exact equality: the untouched axis has to be carried over, not recomputed with rounding.
        EXPECT_EQ(east.latitude, start.latitude);
        EXPECT_EQ(east.longitude > start.longitude, metres > 0);
        EXPECT_NEAR(Geo::distance(start, east), std::abs(metres), 1e-6);
    }
}

}  // namespace
}  // namespace kit
