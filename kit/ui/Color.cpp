/*
 * Builds a colour from four components, storing them as given, without clamping.
 */
#include "kit/ui/Color.h"

namespace kit {

Color Color::rgba(double red, double green, double blue, double alpha) {
    Color color;
    color.red = red;
    color.green = green;
    color.blue = blue;
    color.alpha = alpha;
    return color;
}

}  // namespace kit
