#pragma once

#include <string>

namespace kit {

// A colour as red, green, blue and alpha, each from 0 to 1 (not premultiplied).
class Color {
  public:
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;

    static Color rgba(double red, double green, double blue, double alpha = 1.0);
    static Color white() { return rgba(1, 1, 1); }
    static Color black() { return rgba(0, 0, 0); }
    static Color clear() { return rgba(0, 0, 0, 0); }
    static Color gray() { return rgba(0.5, 0.5, 0.5); }

    bool operator==(const Color&) const = default;
};

}  // namespace kit
