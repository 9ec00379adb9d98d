/*
 * Exercises the map from the projection up to the finished picture: coordinates become points on a
 * square world, and the map view fits, zooms, follows and draws in those points. Pins and lines
 * get their looks from a delegate, asked when they are added, and the PinRule fixture plays that
 * part and logs the pin questions. Tests read results back as views, map points or snapshot
 * pixels. Map points grow to the east and to the south, so north has the smaller y.
 */
#include "kit/services/MapView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kit/foundation/RunLoop.h"
#include "kit/services/Geo.h"
#include "kit/services/MapProjection.h"
#include "kit/ui/Label.h"

namespace kit {
namespace {

constexpr double world = MapProjection::worldSize;

TEST(MapProjection, MapsTheWorldOntoASquareWithNorthUp) {
    struct Case {
        Coordinate coordinate;
        MapPoint point;
    };
    // Longitude -180 and the northern limit meet at the origin, 180 and the southern limit at the
    // opposite corner.
    const Case cases[] = {
        {{0, 0}, {world / 2, world / 2}},
        {{MapProjection::maxLatitude, -180}, {0, 0}},
        {{-MapProjection::maxLatitude, 180}, {world, world}},
        {{89.9, 0}, {world / 2, 0}},  // held at the edge
    };
    for (const auto& c : cases) {
        MapPoint point = MapProjection::mapPointForCoordinate(c.coordinate);
        EXPECT_NEAR(point.x, c.point.x, 1e-3);
        EXPECT_NEAR(point.y, c.point.y, 1e-3);
    }
    // Covers both hemispheres each way, so a lost sign in either direction would show.
    for (Coordinate c : {Coordinate{39.9, 116.4}, Coordinate{-33.86, 151.2}, Coordinate{60, -45}}) {
        Coordinate back = MapProjection::coordinateForMapPoint(MapProjection::mapPointForCoordinate(c));
        EXPECT_NEAR(back.latitude, c.latitude, 1e-9);
        EXPECT_NEAR(back.longitude, c.longitude, 1e-9);
    }
    Coordinate home{39.9, 116.4};
    EXPECT_LT(MapProjection::mapPointForCoordinate(Geo::offsetNorth(home, 100)).y,
              MapProjection::mapPointForCoordinate(home).y);
}

// Answers the map the way a run screen does: the colour depends on the screen's state when asked.
struct PinRule : MapViewDelegate {
    int stage = 0;
    bool startMade = false;
    std::vector<std::string> asked;

    std::shared_ptr<AnnotationView> viewForAnnotation(
        MapView&, const std::shared_ptr<PointAnnotation>& annotation) override {
        // Logged before any return, so questions answered with null are counted too.
        asked.push_back(annotation->title);
        if (annotation->title == "other") {
            return nullptr;
        }
        auto pin = std::make_shared<PinAnnotationView>(annotation, "myAnnotation");
        // The stage takes precedence over startMade: a numbered pin returns before any colour is
        // chosen.
        if (stage > 0) {
            auto number = std::make_shared<Label>(pin->bounds());
            number->setText(std::to_string(stage));
            pin->addSubview(number);
            return pin;
        }
        pin->pinColor = startMade ? PinAnnotationView::PinColor::Red : PinAnnotationView::PinColor::Green;
        return pin;
    }
    std::shared_ptr<PolylineView> viewForOverlay(MapView&,
                                                 const std::shared_ptr<Polyline>& polyline) override {
        auto view = std::make_shared<PolylineView>(polyline);
        view->strokeColor = Color::rgba(1, 84 / 255.0, 0);
        view->lineWidth = 3;
        return view;
    }
};

class MapViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RunLoop::main().reset(std::make_shared<ManualClock>());
        map = std::make_shared<MapView>(Rect::make(0, 0, 320, 240));
        // The map points at the fixture's own rule. Members are destroyed in reverse order, so map
        // is declared after rule and its reference goes first.
        map->delegate = &rule;
    }
    static std::shared_ptr<PointAnnotation> pin(Coordinate at, std::string title) {
        return std::make_shared<PointAnnotation>(PointAnnotation{at, std::move(title)});
    }
    // An empty string means the pin carries no number label.
    static std::string numberOn(const AnnotationView& view) {
        return view.subviews().empty() ? "" : view.subviews()[0]->displayText();
    }

    const Coordinate home{39.9, 116.4};
    PinRule rule;
    std::shared_ptr<MapView> map;
};

TEST_F(MapViewTest, PinViewsAreAskedForWhileAddingSoTheyReadThatMomentsState) {
    auto start = pin(home, "起点");
    map->addAnnotation(start);
    // Changed only after the start pin was added. Its view must stay green, though the rule would
    // now answer red.
    rule.startMade = true;
    rule.stage = 1;
    auto first = pin(Geo::offsetNorth(home, 1000), "阶段");
    map->addAnnotation(first);
    rule.stage = 2;
    auto second = pin(Geo::offsetNorth(home, 2000), "阶段");
    map->addAnnotation(second);
    rule.stage = 0;
    auto other = pin(home, "other");
    map->addAnnotation(other);
    map->addAnnotation(first);  // already there: not asked again

    EXPECT_EQ(rule.asked, (std::vector<std::string>{"起点", "阶段", "阶段", "other"}));
    auto startView = std::dynamic_pointer_cast<PinAnnotationView>(map->viewForAnnotation(*start));
    ASSERT_NE(startView, nullptr);
    EXPECT_EQ(startView->pinColor, PinAnnotationView::PinColor::Green);
    EXPECT_EQ(startView->reuseIdentifier, "myAnnotation");
    EXPECT_EQ(numberOn(*map->viewForAnnotation(*first)), "1");
    EXPECT_EQ(numberOn(*map->viewForAnnotation(*second)), "2");
    auto library = std::dynamic_pointer_cast<PinAnnotationView>(map->viewForAnnotation(*other));
    ASSERT_NE(library, nullptr) << "the map draws its own pin when the delegate gives none";
    EXPECT_EQ(library->pinColor, PinAnnotationView::PinColor::Red);

    // Removal drops the view along with the annotation and leaves the others in the order they
    // were added.
    map->removeAnnotations({first, second});
    EXPECT_EQ(map->annotations(), (std::vector<std::shared_ptr<PointAnnotation>>{start, other}));
    EXPECT_EQ(map->viewForAnnotation(*first), nullptr);
}

TEST_F(MapViewTest, OverlaysKeepTheStyleTheDelegateGave) {
    // A line without points can't be made and comes back as null; a single point is enough.
    EXPECT_EQ(Polyline::withPoints({}), nullptr);
    auto line = Polyline::withPoints({MapProjection::mapPointForCoordinate(home)});
    map->addOverlay(line);
    ASSERT_NE(map->viewForOverlay(*line), nullptr);
    EXPECT_EQ(map->viewForOverlay(*line)->lineWidth, 3);
    EXPECT_EQ(map->viewForOverlay(*line)->strokeColor, Color::rgba(1, 84 / 255.0, 0));

    map->delegate = nullptr;
    auto unstyled = Polyline::withPoints({MapProjection::mapPointForCoordinate(home)});
    map->addOverlay(unstyled);
    // Unlike a pin, an overlay without a delegate has no view of its own, but it stays in the list
    // of overlays.
    EXPECT_EQ(map->viewForOverlay(*unstyled), nullptr);
    // Both lines have the same points, so what is left shows that removal goes by object and not
    // by content.
    map->removeOverlay(line);
    EXPECT_EQ(map->overlays(), std::vector{unstyled});
}

TEST_F(MapViewTest, VisibleRectangleHoldsTheTrackEvenGivenFromItsFarCorner) {
    MapPoint a = MapProjection::mapPointForCoordinate(home);
    // The far end lies 800 m north and 500 m east, a track taller than wide.
    MapPoint b = MapProjection::mapPointForCoordinate(Geo::offsetEast(Geo::offsetNorth(home, 800), 500));
    double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);

    struct Case {
        const char* name;
        EdgeInsets padding;
    };
    for (const Case& c : {Case{"no padding", {}}, Case{"padded", {20, 30, 60, 10}}}) {
        SCOPED_TRACE(c.name);
        // The origin is the bottom left corner and the height is negative, as when a caller
        // subtracts two points without sorting them. The map has to put the rectangle in order
        // before fitting it.
        map->setVisibleMapRect({{left, bottom}, {right - left, top - bottom}}, c.padding);
        Point topLeft = map->pointForMapPoint({left, top});
        Point bottomRight = map->pointForMapPoint({right, bottom});
        EXPECT_GE(topLeft.x, c.padding.left - 1e-6);
        EXPECT_GE(topLeft.y, c.padding.top - 1e-6);
        EXPECT_LE(bottomRight.x, 320 - c.padding.right + 1e-6);
        EXPECT_LE(bottomRight.y, 240 - c.padding.bottom + 1e-6);
        // Tight along the fuller side: the track's height fills the padded height.
        EXPECT_NEAR(bottomRight.y - topLeft.y, 240 - c.padding.top - c.padding.bottom, 1e-6);
        // Width is left over, since 800 m over 240 points makes 500 m about 150 of the 320, and
        // the spare room is split evenly inside the padding. Without padding the middle is at 160.
        EXPECT_NEAR((topLeft.x + bottomRight.x) / 2, (c.padding.left + 320 - c.padding.right) / 2, 1e-6);
    }

    double width = map->visibleMapRect().size.width;
    map->setZoomLevel(map->zoomLevel() - 0.3);
    // Zoom levels are powers of two, fractions included: 0.3 of a level out shows 2^0.3, about
    // 1.23 times the width.
    EXPECT_NEAR(map->visibleMapRect().size.width, width * std::exp2(0.3), 1e-6);

    // An empty rectangle would call for endless zoom, so the map stops at its closest level.
    map->setVisibleMapRect({a, {0, 0}});
    EXPECT_EQ(map->zoomLevel(), MapView::maxZoomLevel);
}

TEST_F(MapViewTest, RegionIsFittedToTheViewAndTheZoomLimits) {
    CoordinateRegion asked{home, {0.01, 0.01}};
    CoordinateRegion fitted = map->regionThatFits(asked);
    map->setRegion(asked, true);
    // The loop isn't advanced after setRegion, so region() has to give the new region straight
    // away.
    CoordinateRegion shown = map->region();
    EXPECT_NEAR(shown.center.latitude, home.latitude, 1e-9);
    EXPECT_NEAR(shown.center.longitude, home.longitude, 1e-9);
    EXPECT_NEAR(shown.span.latitudeDelta, fitted.span.latitudeDelta, 1e-12);
    // The whole asked span shows, and one side is tight (the view is wider than tall).
    EXPECT_NEAR(shown.span.latitudeDelta, 0.01, 1e-9);
    // At this latitude a degree of latitude is drawn about 1.3 times as tall as a degree of
    // longitude is wide. With 0.01 filling 240 points, the 320 across show roughly 0.0174.
    EXPECT_GT(shown.span.longitudeDelta, 0.01);

    // Too large a span to show, so the zoom stops at its lower limit instead of going on.
    map->setRegion({home, {80, 170}});
    EXPECT_EQ(map->zoomLevel(), MapView::minZoomLevel);
    map->setZoomLevel(25);
    EXPECT_EQ(map->zoomLevel(), MapView::maxZoomLevel);
}

TEST_F(MapViewTest, AFollowingMapCentresOnTheUser) {
    UserLocation user;
    user.location.coordinate = Geo::offsetEast(home, 300);
    map->setCenterCoordinate(home);
    map->updateLocationData(user);
    // Without follow mode a new position leaves the centre alone.
    EXPECT_NEAR(map->centerCoordinate().longitude, home.longitude, 1e-9);
    // Switching the mode on centres at once on the position already given, without waiting for
    // another update.
    map->setUserTrackingMode(MapView::UserTrackingMode::Follow);
    EXPECT_NEAR(map->centerCoordinate().longitude, user.location.coordinate.longitude, 1e-9);
    // Lies north of home where the first position lay east, so this time the latitude has to move.
    user.location.coordinate = Geo::offsetNorth(home, 300);
    map->updateLocationData(user);
    EXPECT_NEAR(map->centerCoordinate().latitude, user.location.coordinate.latitude, 1e-9);
}

TEST_F(MapViewTest, SnapshotDrawsTheLineAtItsPlaceInTheViewsSize) {
    map->setCenterCoordinate(home);
    map->setZoomLevel(17);
    MapPoint west = MapProjection::mapPointForCoordinate(Geo::offsetEast(home, -100));
    MapPoint east = MapProjection::mapPointForCoordinate(Geo::offsetEast(home, 100));
    // Both ends share a latitude, so the line runs level through the centre. Its colour and width
    // of 3 come from the fixture's delegate.
    map->addOverlay(Polyline::withPoints({west, east}));

    auto image = map->takeSnapshot();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), (Size{320, 240}));
    Point middle = map->pointForMapPoint(MapProjection::mapPointForCoordinate(home));
    Point offLine = {middle.x, middle.y + 40};
    // View positions are in points while the image is read in pixels, so both axes are multiplied
    // by the image's scale.
    auto pixelAt = [&](Point p) {
        return image->pixel(static_cast<int>(p.x * image->scale()), static_cast<int>(p.y * image->scale()));
    };
    EXPECT_EQ(pixelAt({middle.x + 10, middle.y}), Pixel::of(Color::rgba(1, 84 / 255.0, 0)));
    EXPECT_NE(pixelAt(offLine), Pixel::of(Color::rgba(1, 84 / 255.0, 0)));
}

}  // namespace
}  // namespace kit
