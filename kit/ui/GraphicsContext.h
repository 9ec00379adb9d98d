#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/ui/Color.h"
#include "kit/ui/Geometry.h"
#include "kit/ui/Image.h"

namespace kit {

// A bitmap canvas in points at a scale: what screenshots, thumbnails and upright copies of
// pictures are drawn into. Colours and pictures are laid over what is there (source over); a
// pixel belongs to a rectangle when its centre does (no antialiasing), so results are exact.
// Views render themselves through it: fill the background, translate and scale to each
// subview, clip, and lay text glyphs on as coverage masks.
class GraphicsContext {
  public:
    enum class Interpolation { Nearest, Bilinear };

    // A non-opaque canvas starts transparent, an opaque one black.
    GraphicsContext(Size size, double scale = 1.0, bool opaque = false);

    Size size() const { return size_; }
    double scale() const { return scale_; }
    int pixelWidth() const { return canvas_.pixelWidth(); }
    int pixelHeight() const { return canvas_.pixelHeight(); }

    void fillRect(const Rect& rect, const Color& color);
    // A pixel belongs when its centre lies inside the rectangle with its corners rounded.
    void fillRoundedRect(const Rect& rect, double cornerRadius, const Color& color);
    // A band of `width` points inside the rectangle's edge, following its rounded corners.
    void strokeBorder(const Rect& rect, double width, double cornerRadius, const Color& color);
    // Device pixels from (x, y) on, each covered by its value (0 to 255) of the colour: how
    // glyphs are laid on.
    void fillCoverage(int x, int y, int width, int height, const std::uint8_t* coverage, int pitch,
                      const Color& color);
    // Draws the picture upright (its orientation applied) stretched into the rectangle; a
    // resizable picture keeps its caps and stretches its middle.
    void drawImage(const Image& image, const Rect& rect);
    // At its own size in points.
    void drawImage(const Image& image, Point origin);
    void setInterpolation(Interpolation interpolation) { interpolation_ = interpolation; }

    // The drawing state: the origin, the scale and the clip in the current coordinates, and the
    // opacity everything drawn is multiplied by.
    void translateBy(double dx, double dy);
    void scaleBy(double sx, double sy);
    void clipToRect(const Rect& rect);
    void clipToRoundedRect(const Rect& rect, double cornerRadius);
    double alpha() const { return state_.alpha; }
    void setAlpha(double alpha) { state_.alpha = alpha; }
    // Where a point of the current coordinates lands in device pixels, and how many device
    // pixels a point of the current coordinates is high (text is rasterised at that size).
    Point devicePoint(Point point) const;
    double deviceScale() const { return scale_ * state_.scaleY; }
    void saveState();
    void restoreState();

    // A copy of the canvas: orientation up, the canvas's scale.
    std::shared_ptr<Image> imageFromContext() const;

  private:
    struct RoundedClip {
        Rect rect;  // in device pixels, as the radius
        double radius;
    };
    struct State {
        Point offset;
        double scaleX = 1;
        double scaleY = 1;
        double alpha = 1;
        Rect clip;  // in device pixels
        std::vector<RoundedClip> roundedClips;
    };
    struct PixelSpan {
        int begin;
        int end;
    };
    PixelSpan columnsOf(double minX, double maxX) const;
    PixelSpan rowsOf(double minY, double maxY) const;
    Rect deviceRect(const Rect& rect) const;
    bool insideRoundedClips(int x, int y) const;
    // Every pixel of the rectangle's clipped area whose centre passes the test takes the colour.
    template <class Test>
    void fillWhere(const Rect& rect, const Color& color, Test covers);
    void blend(int x, int y, double r, double g, double b, double a);
    void drawSlice(const Image& image, const Rect& source, const Rect& destination);

    Size size_;
    double scale_;
    bool opaque_;
    Interpolation interpolation_ = Interpolation::Bilinear;
    Image canvas_;
    State state_;
    std::vector<State> savedStates_;
};

}  // namespace kit
