#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "kit/ui/Image.h"

namespace kit {

// JPEG through libjpeg-turbo. Encoding writes the stored pixels as they are (no orientation
// tag), so a sideways picture must be made upright before it is sent anywhere. Transparent
// pixels come out as if laid over black.
class JpegCodec {
  public:
    // Quality 0..1, mapped to libjpeg's 1..100 as round(quality × 100). Empty on failure.
    static std::vector<std::uint8_t> encode(const Image& image, double quality);
    // Orientation up, scale 1; nullptr (and a log line) for anything that is not a JPEG.
    static std::shared_ptr<Image> decode(const std::vector<std::uint8_t>& bytes);
    static std::shared_ptr<Image> decode(const std::uint8_t* bytes, std::size_t length);
    // Bytes kept in a text (a record's value).
    static std::shared_ptr<Image> decode(std::string_view bytes);
};

}  // namespace kit
