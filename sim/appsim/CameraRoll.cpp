#include "CameraRoll.h"

#include <cstdint>

// Diagonal bands whose colours and width follow the index, so no two pictures are alike and
// none is of one colour.
std::shared_ptr<kit::Image> CameraRoll::picture(int index) {
    auto image = std::make_shared<kit::Image>(pictureWidth, pictureHeight);
    const int band = 64 + 16 * (index % 8);
    const auto red = static_cast<std::uint8_t>(40 + 53 * index);
    const auto green = static_cast<std::uint8_t>(90 + 97 * index);
    std::vector<std::uint8_t>& rgba = image->mutableRgba();
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            bool light = ((x + y) / band) % 2 == 0;
            std::size_t at = 4 * (static_cast<std::size_t>(y) * pictureWidth + x);
            rgba[at] = light ? red : static_cast<std::uint8_t>(255 - red);
            rgba[at + 1] = light ? green : static_cast<std::uint8_t>(255 - green);
            rgba[at + 2] = static_cast<std::uint8_t>(y * 255 / pictureHeight);
            rgba[at + 3] = 255;
        }
    }
    return image;
}
