#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/Color.h"
#include "kit/ui/Geometry.h"

namespace kit {

class Value;

// One pixel of a raster: 8 bits per channel, not premultiplied.
struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    bool operator==(const Pixel&) const = default;
    static Pixel of(const Color& color);
    Color color() const;
};

// A picture: an RGBA8 raster as stored, plus how to show it. `orientation` says how the stored
// pixels must be turned to stand upright (the camera stores sideways pictures as Right);
// `scale` is pixels per point. Immutable once shared: the operations return new pictures.
class Image {
  public:
    enum class Orientation { Up, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };

    // Transparent black pixels.
    Image(int pixelWidth, int pixelHeight, double scale = 1.0, Orientation orientation = Orientation::Up);

    // A bundled picture: resources/images.json lists each name with its size in points, scale
    // and colour. nullptr (and a log line) for an unknown name or an unreadable list.
    static std::shared_ptr<Image> named(const std::string& name);
    // A picture of one colour, `size` in points.
    static std::shared_ptr<Image> solid(Size size, const Color& color, double scale = 1.0);

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    double scale() const { return scale_; }
    Orientation orientation() const { return orientation_; }
    // In points, upright: width and height swap for the Left and Right orientations.
    Size size() const;
    bool isSideways() const;

    // Stored pixels, (0, 0) the top left of the raster as stored.
    Pixel pixel(int x, int y) const;
    void setPixel(int x, int y, Pixel pixel);
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }
    std::vector<std::uint8_t>& mutableRgba() { return rgba_; }

    // The stored pixels inside the rectangle (in pixels), cut down to the raster; nullptr when
    // nothing is left. Keeps scale and orientation.
    std::shared_ptr<Image> cropped(const Rect& pixelRect) const;
    // A copy that stretches only its middle when drawn larger: the caps (in points) keep size.
    std::shared_ptr<Image> resizable(const EdgeInsets& capInsets) const;
    const EdgeInsets& capInsets() const { return capInsets_; }
    // The same pixels shown in another orientation or at another scale.
    std::shared_ptr<Image> withOrientation(Orientation orientation, double scale) const;

    // Name of a bundled picture, or "" for pictures made otherwise (for descriptions and tests).
    const std::string& name() const { return name_; }

  private:
    // A bundled picture made from its entry in the list.
    static std::shared_ptr<Image> bundled(const std::string& name, const Value& entry);

    int width_;
    int height_;
    double scale_;
    Orientation orientation_;
    EdgeInsets capInsets_;
    std::string name_;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace kit
