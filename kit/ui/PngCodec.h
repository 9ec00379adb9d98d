#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/ui/Image.h"

namespace kit {

// PNG through libpng: 8-bit RGBA, the stored pixels as they are (a sideways picture must be made
// upright first).
class PngCodec {
  public:
    // Empty (and a log line) on failure.
    static std::vector<std::uint8_t> encode(const Image& image);
    // Orientation up, scale 1, any PNG turned into RGBA; nullptr (and a log line) for anything
    // that is not a PNG.
    static std::shared_ptr<Image> decode(const std::vector<std::uint8_t>& bytes);
};

}  // namespace kit
