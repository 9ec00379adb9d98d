#pragma once

#include <memory>
#include <vector>

#include "kit/ui/Color.h"
#include "kit/ui/Geometry.h"
#include "kit/ui/Image.h"

namespace kit {

// A bitmap canvas in points at a scale: what screenshots, thumbnails and upright copies of
// pictures are drawn into. Colours and pictures are laid over what is there (source over); a
// pixel belongs to a rectangle when its centre does (no antialiasing), so results are exact.
// Views render themselves through it: fill the background, translate to each subview, clip.
class GraphicsContext {
  public:
    enum class Interpolation { Nearest, Bilinear };

    // A non-opaque canvas starts transparent, an opaque one black.
    GraphicsContext(Size size, double scale = 1.0, bool opaque = false);

    Size size() const { return size_; }
    double scale() const { return scale_; }
    bool isOpaque() const { return opaque_; }
    int pixelWidth() const { return canvas_.pixelWidth(); }
    int pixelHeight() const { return canvas_.pixelHeight(); }

    void fillRect(const Rect& rect, const Color& color);
    // Draws the picture upright (its orientation applied) stretched into the rectangle; a
    // resizable picture keeps its caps and stretches its middle.
    void drawImage(const Image& image, const Rect& rect);
    // At its own size in points.
    void drawImage(const Image& image, Point origin);
    void setInterpolation(Interpolation interpolation) { interpolation_ = interpolation; }

    // The drawing state: the offset of the origin and the clip, both in points.
    void translateBy(double dx, double dy);
    void clipToRect(const Rect& rect);
    void saveState();
    void restoreState();

    // A copy of the canvas: orientation up, the canvas's scale.
    std::shared_ptr<Image> imageFromContext() const;

  private:
    struct State {
        Point offset;
        Rect clip;  // in device pixels
    };
    struct PixelSpan {
        int begin;
        int end;
    };
    PixelSpan columnsOf(double minX, double maxX) const;
    PixelSpan rowsOf(double minY, double maxY) const;
    Rect deviceRect(const Rect& rect) const;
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
