#include "kit/ui/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kit {

namespace {
int eightBits(double channel) {
    return static_cast<int>(std::lround(std::clamp(channel, 0.0, 1.0) * 255));
}
}  // namespace

Color Color::rgba(double red, double green, double blue, double alpha) {
    Color color;
    color.red = red;
    color.green = green;
    color.blue = blue;
    color.alpha = alpha;
    return color;
}

std::string Color::toHex() const {
    char text[10];
    if (eightBits(alpha) == 255) {
        std::snprintf(text, sizeof text, "#%02x%02x%02x", eightBits(red), eightBits(green), eightBits(blue));
    } else {
        std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", eightBits(red), eightBits(green),
                      eightBits(blue), eightBits(alpha));
    }
    return text;
}

}  // namespace kit
