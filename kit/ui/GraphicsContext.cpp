/*
 * Turns drawing calls in points into writes on a pixel canvas. Shapes and pictures are mapped to
 * device pixels through the current state, cut to the clip and walked pixel by pixel; coverage
 * masks arrive in device pixels already and skip the mapping. All of them end in blend(), which
 * applies the opacity and the rounded clips and lays the colour over what is there. Transforms and
 * clips affect only later drawing, and saveState() and restoreState() bracket them like a stack.
 */
#include "kit/ui/GraphicsContext.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kit {

namespace {

// Rounds to the nearest pixel, so 10.5 points at scale 3 make 32; a negative size gives 0.
int pixelsFor(double points, double scale) {
    return std::max(0, static_cast<int>(std::lround(points * scale)));
}

// Upright position (u, v), each 0..1, to the stored raster's position (s, t).
Point storedPosition(Image::Orientation orientation, double u, double v) {
    switch (orientation) {
        case Image::Orientation::Up:
            return {u, v};
        case Image::Orientation::Down:
            return {1 - u, 1 - v};
        // The upright top left (0, 0) reads the stored top right (1, 0), and going down the
        // upright picture goes left through the raster.
        case Image::Orientation::Left:
            return {1 - v, u};
        case Image::Orientation::Right:
            return {v, 1 - u};
        case Image::Orientation::UpMirrored:
            return {1 - u, v};
        case Image::Orientation::DownMirrored:
            return {u, 1 - v};
        case Image::Orientation::LeftMirrored:
            return {v, u};
        case Image::Orientation::RightMirrored:
            return {1 - v, 1 - u};
    }
    return {u, v};
}

// Premultiplied, so transparent neighbours do not bleed their colour into an edge.
struct Sample {
    double r = 0, g = 0, b = 0, a = 0;

    void add(const Pixel& p, double weight) {
        // Colour is weighted by alpha as well as by the share, so the sum has to be divided by `a`
        // before it is used as a plain colour.
        double alpha = p.a / 255.0 * weight;
        r += p.r / 255.0 * alpha;
        g += p.g / 255.0 * alpha;
        b += p.b / 255.0 * alpha;
        a += alpha;
    }
};

// The stored pixels a slice may read, so that a stretched middle never picks up its caps.
struct PixelBounds {
    int minX, maxX, minY, maxY;

    int clampX(int x) const { return std::clamp(x, minX, maxX); }
    int clampY(int y) const { return std::clamp(y, minY, maxY); }
};

// Maps two opposite corners of the slice into the raster and sorts them, since an orientation can
// swap or reverse the axes. A slice from 3 to 7 in a row of 10 pixels gives the inclusive range 3
// to 6. The small 1e-9 absorbs division error: an edge that comes out as 2.9999999999 still starts
// at pixel 3, not at 2 inside the neighbouring cap.
PixelBounds storedBounds(const Image& image, const Rect& source) {
    Size own = image.size();
    Point a = storedPosition(image.orientation(), source.minX() / own.width, source.minY() / own.height);
    Point b = storedPosition(image.orientation(), source.maxX() / own.width, source.maxY() / own.height);
    auto first = [](double p, double q, int length) {
        return std::clamp(static_cast<int>(std::floor(std::min(p, q) * length + 1e-9)), 0, length - 1);
    };
    auto last = [](double p, double q, int length) {
        return std::clamp(static_cast<int>(std::ceil(std::max(p, q) * length - 1e-9)) - 1, 0, length - 1);
    };
    int w = image.pixelWidth();
    int h = image.pixelHeight();
    return {first(a.x, b.x, w), last(a.x, b.x, w), first(a.y, b.y, h), last(a.y, b.y, h)};
}

// Whole numbers in x and y stand for pixel centres here, so adding a half before the floor picks
// the closest pixel: 2.4 gives 2 and 2.6 gives 3.
Sample sampleNearest(const Image& image, const PixelBounds& bounds, double x, double y) {
    Sample sample;
    sample.add(image.pixel(bounds.clampX(static_cast<int>(std::floor(x + 0.5))),
                           bounds.clampY(static_cast<int>(std::floor(y + 0.5)))),
               1.0);
    return sample;
}

// Mixes the four pixels around the position with weights that add up to 1: x = 2.25 takes 0.75 of
// column 2 and 0.25 of column 3. The fractions come from the unclamped position; past the slice's
// edge both columns clamp to the same pixel, so the edge colour simply continues.
Sample sampleBilinear(const Image& image, const PixelBounds& bounds, double x, double y) {
    double left = std::floor(x);
    double top = std::floor(y);
    double fx = x - left;
    double fy = y - top;
    int x0 = bounds.clampX(static_cast<int>(left));
    int x1 = bounds.clampX(static_cast<int>(left) + 1);
    int y0 = bounds.clampY(static_cast<int>(top));
    int y1 = bounds.clampY(static_cast<int>(top) + 1);
    Sample sample;
    sample.add(image.pixel(x0, y0), (1 - fx) * (1 - fy));
    sample.add(image.pixel(x1, y0), fx * (1 - fy));
    sample.add(image.pixel(x0, y1), (1 - fx) * fy);
    sample.add(image.pixel(x1, y1), fx * fy);
    return sample;
}

// Whether (x, y) lies in the rectangle with corners rounded by the radius (clamped to half the
// shorter side).
bool insideRounded(const Rect& rect, double radius, double x, double y) {
    if (x < rect.minX() || x > rect.maxX() || y < rect.minY() || y > rect.maxY()) {
        return false;
    }
    radius = std::min(radius, std::min(rect.width(), rect.height()) / 2);
    if (radius <= 0) {
        return true;
    }
    // The nearest point of the inner rectangle that holds the corner centres. Along a straight
    // side one difference is zero and the other at most the radius, so only points in the corners
    // can fail the circle test.
    double cx = std::clamp(x, rect.minX() + radius, rect.maxX() - radius);
    double cy = std::clamp(y, rect.minY() + radius, rect.maxY() - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// Edges of the three slices along one axis: caps keep their size, the middle stretches; caps
// larger than the target shrink in proportion.
std::array<double, 4> sliceEdges(double begin, double length, double firstCap, double lastCap) {
    double caps = firstCap + lastCap;
    // With caps of 10 and 30 in a length of 20 the factor is 0.5 and the edges fall at 0, 5, 5 and
    // 20, leaving an empty middle. Testing caps > 0 keeps the division away from zero.
    double shrink = caps > length && caps > 0 ? length / caps : 1.0;
    return {begin, begin + firstCap * shrink, begin + length - lastCap * shrink, begin + length};
}

}  // namespace

GraphicsContext::GraphicsContext(Size size, double scale, bool opaque)
    : size_(size),
      scale_(scale > 0 ? scale : 1.0),
      opaque_(opaque),
      canvas_(pixelsFor(size.width, scale_), pixelsFor(size.height, scale_), scale_) {
    // The clip starts as the whole canvas and later clips are intersected with it, which keeps the
    // fill loops within the canvas.
    state_.clip = Rect::make(0, 0, canvas_.pixelWidth(), canvas_.pixelHeight());
    if (opaque_) {
        // Starts at the fourth byte and steps by four, touching only alpha; the colour bytes are
        // already zero, hence black.
        for (std::size_t i = 3; i < canvas_.mutableRgba().size(); i += 4) {
            canvas_.mutableRgba()[i] = 255;
        }
    }
}

GraphicsContext::PixelSpan GraphicsContext::columnsOf(double minX, double maxX) const {
    // Finds the half-open range of pixels whose centres lie in the span. From 1.5 to 3.5 it gives
    // 1 up to but not including 3: centre 1.5 counts, centre 3.5 does not. Neighbouring rectangles
    // that share an edge therefore neither overlap nor leave a gap.
    return {static_cast<int>(std::ceil(minX - 0.5)), static_cast<int>(std::ceil(maxX - 0.5))};
}

GraphicsContext::PixelSpan GraphicsContext::rowsOf(double minY, double maxY) const {
    return columnsOf(minY, maxY);
}

Point GraphicsContext::devicePoint(Point point) const {
    // The offset is kept in canvas points, after the current scale but before the canvas's own, so
    // the order of these steps matters.
    return {(point.x * state_.scaleX + state_.offset.x) * scale_,
            (point.y * state_.scaleY + state_.offset.y) * scale_};
}

Rect GraphicsContext::deviceRect(const Rect& rect) const {
    // Starting from the smaller edges turns a negative width or height into a positive one before
    // scaling.
    Point origin = devicePoint({rect.minX(), rect.minY()});
    return Rect::make(origin.x, origin.y, rect.width() * state_.scaleX * scale_,
                      rect.height() * state_.scaleY * scale_);
}

bool GraphicsContext::insideRoundedClips(int x, int y) const {
    return std::all_of(state_.roundedClips.begin(), state_.roundedClips.end(), [&](const RoundedClip& clip) {
        return insideRounded(clip.rect, clip.radius, x + 0.5, y + 0.5);
    });
}

void GraphicsContext::blend(int x, int y, double r, double g, double b, double a) {
    a *= state_.alpha;
    // Leaving at zero opacity also guards the division below, because `alpha` is at least `a`.
    if (a <= 0 || !insideRoundedClips(x, y)) {
        return;
    }
    Color below = canvas_.pixel(x, y).color();
    // What remains visible of the pixel below. White at 0.5 over opaque black keeps 0.5, the
    // result is opaque and each channel becomes 0.5. Dividing by `alpha` returns to plain colour,
    // which is how the canvas stores it.
    double keep = below.alpha * (1 - a);
    double alpha = a + keep;
    canvas_.setPixel(
        x, y,
        Pixel::of(Color::rgba((r * a + below.red * keep) / alpha, (g * a + below.green * keep) / alpha,
                              (b * a + below.blue * keep) / alpha, alpha)));
}

void GraphicsContext::fillRect(const Rect& rect, const Color& color) {
    fillWhere(rect, color, [](double, double) { return true; });
}

template <class Test>
void GraphicsContext::fillWhere(const Rect& rect, const Color& color, Test covers) {
    // Clipping comes before the pixel ranges are taken, so the test is asked only about centres in
    // the visible part. It receives device coordinates, and its callers must prepare their shapes
    // in those.
    Rect area = deviceRect(rect).intersection(state_.clip);
    PixelSpan columns = columnsOf(area.minX(), area.maxX());
    PixelSpan rows = rowsOf(area.minY(), area.maxY());
    for (int y = rows.begin; y < rows.end; ++y) {
        for (int x = columns.begin; x < columns.end; ++x) {
            if (covers(x + 0.5, y + 0.5)) {
                blend(x, y, color.red, color.green, color.blue, color.alpha);
            }
        }
    }
}

void GraphicsContext::fillRoundedRect(const Rect& rect, double cornerRadius, const Color& color) {
    // Corners are measured on the unclipped rectangle; on the clipped one they would move to the
    // clip's edge. Radii follow the vertical scale.
    Rect device = deviceRect(rect);
    double radius = cornerRadius * scale_ * state_.scaleY;
    fillWhere(rect, color, [&](double x, double y) { return insideRounded(device, radius, x, y); });
}

void GraphicsContext::strokeBorder(const Rect& rect, double width, double cornerRadius, const Color& color) {
    if (width <= 0) {
        return;
    }
    Rect outer = deviceRect(rect);
    double band = width * scale_ * state_.scaleY;
    double radius = cornerRadius * scale_ * state_.scaleY;
    Rect inner = outer.insetBy({band, band, band, band});
    // Taking the band off the radius keeps both curves around the same centre; a band wider than
    // the radius gives square inner corners.
    double innerRadius = std::max(0.0, radius - band);
    fillWhere(rect, color, [&](double x, double y) {
        return insideRounded(outer, radius, x, y) &&
               (inner.width() <= 0 || inner.height() <= 0 || !insideRounded(inner, innerRadius, x, y));
    });
}

void GraphicsContext::fillCoverage(int x, int y, int width, int height, const std::uint8_t* coverage,
                                   int pitch, const Color& color) {
    Rect area = Rect::make(x, y, width, height).intersection(state_.clip);
    PixelSpan columns = columnsOf(area.minX(), area.maxX());
    PixelSpan rows = rowsOf(area.minY(), area.maxY());
    for (int row = rows.begin; row < rows.end; ++row) {
        for (int column = columns.begin; column < columns.end; ++column) {
            // Indexed from the mask's own origin, so a mask cut at its left or top starts reading
            // further in. `pitch` is the distance in bytes between rows and may differ from the
            // width.
            std::uint8_t value = coverage[(row - y) * pitch + (column - x)];
            if (value > 0) {
                blend(column, row, color.red, color.green, color.blue, color.alpha * value / 255.0);
            }
        }
    }
}

void GraphicsContext::drawImage(const Image& image, Point origin) {
    drawImage(image, Rect{origin, image.size()});
}

void GraphicsContext::drawImage(const Image& image, const Rect& rect) {
    // A picture without pixels has a zero size, by which drawSlice() would divide.
    if (image.pixelWidth() == 0 || image.pixelHeight() == 0) {
        return;
    }
    Size own = image.size();
    const EdgeInsets& caps = image.capInsets();
    // The same caps cut picture and target, both in points. Caps of 5 on a picture 20 wide drawn
    // 50 wide give cuts at 0, 5, 15, 20 and 0, 5, 45, 50: the ends stay at 5 and the middle grows
    // from 10 to 40. Without caps the outer slices are empty and get skipped, leaving one plain
    // stretch.
    auto sourceX = sliceEdges(0, own.width, caps.left, caps.right);
    auto sourceY = sliceEdges(0, own.height, caps.top, caps.bottom);
    auto targetX = sliceEdges(rect.minX(), rect.width(), caps.left, caps.right);
    auto targetY = sliceEdges(rect.minY(), rect.height(), caps.top, caps.bottom);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            Rect source = Rect::make(sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column],
                                     sourceY[row + 1] - sourceY[row]);
            Rect target = Rect::make(targetX[column], targetY[row], targetX[column + 1] - targetX[column],
                                     targetY[row + 1] - targetY[row]);
            if (!source.isEmpty() && !target.isEmpty()) {
                drawSlice(image, source, target);
            }
        }
    }
}

// Every canvas pixel whose centre lies in the target takes the picture's colour at the matching
// upright position of the source slice.
void GraphicsContext::drawSlice(const Image& image, const Rect& source, const Rect& target) {
    // Positions are measured against the whole target and only the loops use the clipped area, so
    // a clip hides part of the picture without shifting or squeezing the rest.
    Rect whole = deviceRect(target);
    Rect area = whole.intersection(state_.clip);
    PixelSpan columns = columnsOf(area.minX(), area.maxX());
    PixelSpan rows = rowsOf(area.minY(), area.maxY());
    Size own = image.size();
    PixelBounds bounds = storedBounds(image, source);
    for (int y = rows.begin; y < rows.end; ++y) {
        double v = (source.minY() + (y + 0.5 - whole.minY()) / whole.height() * source.height()) / own.height;
        for (int x = columns.begin; x < columns.end; ++x) {
            double u =
                (source.minX() + (x + 0.5 - whole.minX()) / whole.width() * source.width()) / own.width;
            Point stored = storedPosition(image.orientation(), u, v);
            // Subtracting a half moves from pixel edges to the centres the samplers expect. At
            // original size the fourth column lies at 3.5 and becomes exactly 3, so bilinear
            // sampling returns it unblurred.
            double sx = stored.x * image.pixelWidth() - 0.5;
            double sy = stored.y * image.pixelHeight() - 0.5;
            Sample s = interpolation_ == Interpolation::Nearest ? sampleNearest(image, bounds, sx, sy)
                                                                : sampleBilinear(image, bounds, sx, sy);
            if (s.a > 0) {
                // Divides the weighting out again, since blend() takes plain colour and multiplies
                // by alpha itself.
                blend(x, y, s.r / s.a, s.g / s.a, s.b / s.a, s.a);
            }
        }
    }
}

void GraphicsContext::translateBy(double dx, double dy) {
    // The distance is in current coordinates: after scaling by 2, moving by 3 adds 6 to the
    // offset.
    state_.offset.x += dx * state_.scaleX;
    state_.offset.y += dy * state_.scaleY;
}

void GraphicsContext::scaleBy(double sx, double sy) {
    // The offset stays as it is, so scaling happens around the current origin.
    state_.scaleX *= sx;
    state_.scaleY *= sy;
}

void GraphicsContext::clipToRect(const Rect& rect) {
    // A clip can only shrink; the way to widen it is restoreState().
    state_.clip = deviceRect(rect).intersection(state_.clip);
}

void GraphicsContext::clipToRoundedRect(const Rect& rect, double cornerRadius) {
    clipToRect(rect);
    if (cornerRadius > 0) {
        // Keeps the full rectangle, not the clipped one, so its corners stay in place. Nested
        // rounded clips add up, and a pixel has to lie inside each of them.
        state_.roundedClips.push_back({deviceRect(rect), cornerRadius * scale_ * state_.scaleY});
    }
}

void GraphicsContext::saveState() {
    // Copies transform, opacity and both kinds of clip. The interpolation lies outside the state
    // and survives a restore.
    savedStates_.push_back(state_);
}

void GraphicsContext::restoreState() {
    // A restore without a matching save leaves the state unchanged.
    if (!savedStates_.empty()) {
        state_ = savedStates_.back();
        savedStates_.pop_back();
    }
}

std::shared_ptr<Image> GraphicsContext::imageFromContext() const {
    return std::make_shared<Image>(canvas_);
}

}  // namespace kit
