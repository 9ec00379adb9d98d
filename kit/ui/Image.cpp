/*
 * Keeps pictures as rows of four bytes per pixel, with scale, orientation and caps beside them
 * that change how a picture is measured or drawn but not its bytes. A bundled picture is looked up
 * by name in a cache; on a miss its list entry is turned into a raster of one colour and
 * remembered. Cropping, caps and a new orientation each produce another image, so a picture shared
 * by several screens stays as it was.
 */
#include "kit/ui/Image.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "kit/foundation/Log.h"
#include "kit/foundation/Sandbox.h"
#include "kit/foundation/Value.h"

namespace kit {

namespace {

std::uint8_t channelByte(double channel) {
    // Clamping first keeps the value within a byte; rounding makes 0.5 into 128, where truncation
    // would give 127.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0, 1.0) * 255));
}

int imagePixelsFor(double points, double scale) {
    return std::max(0, static_cast<int>(std::lround(points * scale)));
}

Value readImageList(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return Value::parseJson(text.str());
}

// What one bundle of resources gives: its list, and each picture already made from it. A bundle
// never changes while the process runs, so both are kept; another bundle starts afresh.
struct Bundle {
    Value list;
    std::map<std::string, std::shared_ptr<Image>, std::less<>> made;
};

// "#rrggbb" or "#rrggbbaa"; nothing else is written in the list.
bool parseListColor(const std::string& text, Color& color) {
    if (text.size() != 7 && text.size() != 9) {
        return false;
    }
    if (text[0] != '#') {
        return false;
    }
    // Alpha is preset to opaque for the short form: 7 characters run the loop three times, 9 run
    // it four times and overwrite it.
    unsigned channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const char* begin = text.data() + 1 + i * 2;
        auto [end, error] = std::from_chars(begin, begin + 2, channels[i], 16);
        // Both digits must be consumed: for "1g" the parser succeeds after one character, and only
        // the end position reveals it.
        if (error != std::errc() || end != begin + 2) {
            return false;
        }
    }
    // Assigned last, so a rejected text leaves the caller's colour untouched.
    color = Color::rgba(channels[0] / 255.0, channels[1] / 255.0, channels[2] / 255.0, channels[3] / 255.0);
    return true;
}

}  // namespace

Pixel Pixel::of(const Color& color) {
    return {channelByte(color.red), channelByte(color.green), channelByte(color.blue),
            channelByte(color.alpha)};
}

Color Pixel::color() const {
    return Color::rgba(r / 255.0, g / 255.0, b / 255.0, a / 255.0);
}

// Negative sizes become 0 and a scale that is not positive becomes 1, so size() has no zero to
// divide by. The bytes start at zero, which is fully transparent.
Image::Image(int pixelWidth, int pixelHeight, double scale, Orientation orientation)
    : width_(std::max(0, pixelWidth)),
      height_(std::max(0, pixelHeight)),
      scale_(scale > 0 ? scale : 1.0),
      orientation_(orientation),
      rgba_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

std::shared_ptr<Image> Image::named(const std::string& name) {
    // Screens ask for bundled pictures all the time, and pictures are immutable once shared: each
    // is made once for its bundle, as the platform does.
    static std::mutex mutex;
    static std::map<std::filesystem::path, Bundle> bundles;
    // Held through the making of the picture as well, so threads asking for the same name at once
    // get the same object.
    std::lock_guard lock(mutex);
    // The path is resolved on each call and serves as the key. A path seen before finds its bundle
    // and skips reading the list; a new one gets an entry of its own.
    auto [bundle, added] = bundles.try_emplace(Sandbox::resource("images.json"));
    if (added) {
        bundle->second.list = readImageList(bundle->first);
    }
    auto& made = bundle->second.made;
    if (auto found = made.find(name); found != made.end()) {
        return found->second;
    }
    auto image = bundled(name, bundle->second.list[name]);
    // Failures are not remembered, so asking again for an unknown name looks it up and logs again.
    if (image) {
        made.emplace(name, image);
    }
    return image;
}

std::shared_ptr<Image> Image::bundled(const std::string& name, const Value& entry) {
    Color color;
    if (!entry.isDictionary() || !parseListColor(entry["color"].text(), color)) {
        Log::line("Image: no bundled picture named \"" + name + "\"");
        return nullptr;
    }
    double scale = entry.contains("scale") ? entry["scale"].floatValue() : 1.0;
    // The list gives the size in points: a width of 10 at scale 2 makes 20 pixels.
    auto image = solid({entry["width"].floatValue(), entry["height"].floatValue()}, color, scale);
    image->name_ = name;
    return image;
}

std::shared_ptr<Image> Image::solid(Size size, const Color& color, double scale) {
    auto image =
        std::make_shared<Image>(imagePixelsFor(size.width, scale), imagePixelsFor(size.height, scale), scale);
    Pixel pixel = Pixel::of(color);
    for (std::size_t i = 0; i < image->rgba_.size(); i += 4) {
        image->rgba_[i] = pixel.r;
        image->rgba_[i + 1] = pixel.g;
        image->rgba_[i + 2] = pixel.b;
        image->rgba_[i + 3] = pixel.a;
    }
    return image;
}

bool Image::isSideways() const {
    switch (orientation_) {
        case Orientation::Left:
        case Orientation::Right:
        case Orientation::LeftMirrored:
        case Orientation::RightMirrored:
            return true;
        default:
            return false;
    }
}

Size Image::size() const {
    Size stored{width_ / scale_, height_ / scale_};
    // The size is that of the upright picture: 200 by 100 stored pixels at scale 2 measure 100 by
    // 50 points, or 50 by 100 when turned sideways.
    return isSideways() ? Size{stored.height, stored.width} : stored;
}

Pixel Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {};
    }
    // Widening before the multiplication keeps the offset of a large picture from overflowing int.
    const std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Pixel pixel) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = pixel.r;
    p[1] = pixel.g;
    p[2] = pixel.b;
    p[3] = pixel.a;
}

// Takes stored pixels, before orientation is applied. The result inherits scale and orientation
// but not caps or name.
std::shared_ptr<Image> Image::cropped(const Rect& pixelRect) const {
    Rect whole = Rect::make(0, 0, width_, height_);
    // Rounds outwards so that partly covered pixels are kept: 1.2 to 3.5 becomes 1 to 4, three
    // pixels. Intersecting with the whole raster keeps the row copies below in range.
    Rect kept = whole.intersection(Rect::make(std::floor(pixelRect.minX()), std::floor(pixelRect.minY()),
                                              std::ceil(pixelRect.maxX()) - std::floor(pixelRect.minX()),
                                              std::ceil(pixelRect.maxY()) - std::floor(pixelRect.minY())));
    if (kept.isEmpty()) {
        return nullptr;
    }
    int left = static_cast<int>(kept.minX());
    int top = static_cast<int>(kept.minY());
    auto image = std::make_shared<Image>(static_cast<int>(kept.width()), static_cast<int>(kept.height()),
                                         scale_, orientation_);
    std::size_t rowBytes = static_cast<std::size_t>(image->width_) * 4;
    for (int row = 0; row < image->height_; ++row) {
        auto source =
            rgba_.begin() + static_cast<std::ptrdiff_t>(((top + row) * std::size_t(width_) + left) * 4);
        std::copy(source, source + static_cast<std::ptrdiff_t>(rowBytes),
                  image->rgba_.begin() + static_cast<std::ptrdiff_t>(row * rowBytes));
    }
    return image;
}

std::shared_ptr<Image> Image::resizable(const EdgeInsets& capInsets) const {
    // Copies the pixels too, so the result shares no storage with this picture.
    auto image = std::make_shared<Image>(*this);
    image->capInsets_ = capInsets;
    return image;
}

std::shared_ptr<Image> Image::withOrientation(Orientation orientation, double scale) const {
    auto image = std::make_shared<Image>(*this);
    image->orientation_ = orientation;
    image->scale_ = scale > 0 ? scale : 1.0;
    return image;
}

}  // namespace kit
