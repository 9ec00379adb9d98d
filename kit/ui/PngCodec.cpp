/*
 * Converts between Image pixels and PNG bytes through libpng's simplified API, both ways as 8-bit
 * RGBA. Each direction takes two libpng calls, and a failure in either is logged and gives an
 * empty result.
 */
#include "kit/ui/PngCodec.h"

#include <png.h>

#include "kit/foundation/Log.h"

namespace kit {

std::vector<std::uint8_t> PngCodec::encode(const Image& image) {
    png_image format{};
    format.version = PNG_IMAGE_VERSION;
    format.width = static_cast<png_uint_32>(image.pixelWidth());
    format.height = static_cast<png_uint_32>(image.pixelHeight());
    format.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The stride counts components per row: 10 pixels give 40.
    const int stride = image.pixelWidth() * 4;
    // With a null buffer libpng writes nothing and only reports in size how many bytes the PNG
    // needs.
    if (!png_image_write_to_memory(&format, nullptr, &size, 0, image.rgba().data(), stride, nullptr)) {
        Log::line(std::string("png: cannot encode: ") + format.message);
        return {};
    }
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&format, bytes.data(), &size, 0, image.rgba().data(), stride, nullptr)) {
        Log::line(std::string("png: cannot encode: ") + format.message);
        return {};
    }
    bytes.resize(size);
    return bytes;
}

std::shared_ptr<Image> PngCodec::decode(const std::vector<std::uint8_t>& bytes) {
    png_image format{};
    format.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&format, bytes.data(), bytes.size())) {
        Log::line(std::string("png: not a picture: ") + format.message);
        return nullptr;
    }
    // The header read has filled in the width, height and the file's own format; setting RGBA
    // before the finishing call makes libpng convert the pixels.
    format.format = PNG_FORMAT_RGBA;
    auto image = std::make_shared<Image>(static_cast<int>(format.width), static_cast<int>(format.height));
    // A row stride of 0 means tightly packed rows, so the buffer must hold width × height × 4
    // bytes.
    if (!png_image_finish_read(&format, nullptr, image->mutableRgba().data(), 0, nullptr)) {
        Log::line(std::string("png: cannot decode: ") + format.message);
        png_image_free(&format);
        return nullptr;
    }
    return image;
}

}  // namespace kit
