#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "kit/services/AnnotationView.h"
#include "kit/services/MapGeometry.h"
#include "kit/services/PolylineView.h"
#include "kit/services/UserLocation.h"
#include "kit/ui/Image.h"
#include "kit/ui/View.h"

namespace kit {

class MapView;

class MapViewDelegate {
  public:
    virtual ~MapViewDelegate() = default;
    // nullptr: the map shows its own red pin.
    virtual std::shared_ptr<AnnotationView> viewForAnnotation(MapView&,
                                                              const std::shared_ptr<PointAnnotation>&) {
        return nullptr;
    }
    // nullptr: the line is not drawn.
    virtual std::shared_ptr<PolylineView> viewForOverlay(MapView&, const std::shared_ptr<Polyline>&) {
        return nullptr;
    }
};

// How the user's position is drawn.
struct LocationViewDisplayParam {
    bool isRotateAngleValid = true;
    bool isAccuracyCircleShow = true;
    double locationViewOffsetX = 0;
    double locationViewOffsetY = 0;
};

// The map library's map view, headless: it keeps what it shows (a centre and a zoom level on
// the Web-Mercator world, the user's position, lines and pins) and can draw a plain picture of
// it. At zoom level z one point of the view spans 2^(20 - z) map points; zoom runs from 3 to 21.
//
// The delegate is asked for an annotation's view while the annotation is added, and for a
// line's view while the line is added, so its answer reflects the screen's state at that moment.
class MapView : public View {
  public:
    enum class UserTrackingMode { None = 0, Follow = 1, FollowWithHeading = 2 };

    static constexpr double minZoomLevel = 3;
    static constexpr double maxZoomLevel = 21;

    explicit MapView(Rect frame = {});

    std::string kind() const override { return "map"; }

    // Not owned: a screen sets itself when it appears and clears itself when it leaves.
    MapViewDelegate* delegate = nullptr;
    bool rotateEnabled = true;

    // The hosting screen's appear and disappear hooks.
    void viewWillAppear() { appeared_ = true; }
    void viewWillDisappear() { appeared_ = false; }
    bool isAppeared() const { return appeared_; }

    // User position.
    void setShowsUserLocation(bool shows) { showsUserLocation_ = shows; }
    void setUserTrackingMode(UserTrackingMode mode);
    void updateLocationViewWithParam(const LocationViewDisplayParam& param) { displayParam_ = param; }
    const LocationViewDisplayParam& locationViewDisplayParam() const { return displayParam_; }
    // The latest position from the location service; a following map moves its centre to it.
    void updateLocationData(const UserLocation& userLocation);
    const std::optional<UserLocation>& userLocation() const { return userLocation_; }

    // What is shown.
    Coordinate centerCoordinate() const;
    void setCenterCoordinate(Coordinate center, bool animated = false);
    double zoomLevel() const { return zoomLevel_; }
    void setZoomLevel(double zoomLevel);
    CoordinateRegion region() const;
    // The region this view would show for the asked one: same centre, span widened to the
    // view's proportions and the zoom limits.
    CoordinateRegion regionThatFits(const CoordinateRegion& region) const;
    void setRegion(const CoordinateRegion& region, bool animated = false);
    MapRect visibleMapRect() const;
    // Shows the whole rectangle (negative sizes count from the far edge), inside the padding.
    void setVisibleMapRect(const MapRect& rect, bool animated = false);
    void setVisibleMapRect(const MapRect& rect, const EdgeInsets& padding, bool animated = false);
    // Where a map point falls in this view, in points.
    Point pointForMapPoint(MapPoint point) const;

    // Annotations, in the order added.
    void addAnnotation(const std::shared_ptr<PointAnnotation>& annotation);
    void removeAnnotation(const std::shared_ptr<PointAnnotation>& annotation);
    void removeAnnotations(const std::vector<std::shared_ptr<PointAnnotation>>& annotations);
    std::vector<std::shared_ptr<PointAnnotation>> annotations() const;
    // The view made for the annotation when it was added; nullptr when not on the map.
    std::shared_ptr<AnnotationView> viewForAnnotation(const PointAnnotation& annotation) const;

    // Lines, in the order added.
    void addOverlay(const std::shared_ptr<Polyline>& polyline);
    void removeOverlay(const std::shared_ptr<Polyline>& polyline);
    std::vector<std::shared_ptr<Polyline>> overlays() const;
    std::shared_ptr<PolylineView> viewForOverlay(const Polyline& polyline) const;

    // A picture of the view at its size: the lines in their stroke, pins as dots in their colour.
    std::shared_ptr<Image> takeSnapshot() const;

  protected:
    // On screen the map shows what its snapshot shows.
    void drawContent(GraphicsContext& context) const override;

  private:
    struct ShownAnnotation {
        std::shared_ptr<PointAnnotation> annotation;
        std::shared_ptr<AnnotationView> view;
    };
    struct ShownOverlay {
        std::shared_ptr<Polyline> polyline;
        std::shared_ptr<PolylineView> view;
    };

    Size viewSize() const;
    double mapPointsPerPoint() const;
    static double clampedZoom(double zoomLevel);
    double zoomToFit(MapSize size, Size room) const;
    CoordinateRegion regionAt(MapPoint center, double zoomLevel) const;
    static MapSize mapSizeOf(const CoordinateRegion& region);
    void drawMap(GraphicsContext& context) const;
    void drawLine(class GraphicsContext& context, const ShownOverlay& overlay) const;
    void drawDot(class GraphicsContext& context, Point at, double size, const Color& color) const;

    bool appeared_ = false;
    bool showsUserLocation_ = false;
    UserTrackingMode trackingMode_ = UserTrackingMode::None;
    LocationViewDisplayParam displayParam_;
    std::optional<UserLocation> userLocation_;
    MapPoint center_;
    double zoomLevel_ = 12;
    std::vector<ShownAnnotation> annotations_;
    std::vector<ShownOverlay> overlays_;
};

}  // namespace kit
