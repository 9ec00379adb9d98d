/*
 * Reads the screen's size from the settings on each call and scales frames drawn for the default
 * phone to it.
 */
#include "kit/ui/Screen.h"

#include <algorithm>
#include <string_view>

#include "kit/foundation/Settings.h"

namespace kit {

namespace {

double setting(std::string_view path, double fallback) {
    const Value& value = Settings::shared().value(path);
    return value.isNil() ? fallback : value.floatValue();
}

}  // namespace

Screen& Screen::mainScreen() {
    static Screen screen;
    return screen;
}

double Screen::width() const {
    return setting("screen.width", defaultWidth);
}
double Screen::height() const {
    return setting("screen.height", defaultHeight);
}

Rect Screen::fitted(Rect drawn) const {
    const double across = layoutScale();
    // Capped at 1, so a taller screen leaves heights alone while a wider one still stretches
    // widths: on 414 × 812, x 100 becomes 110.4 and y 600 stays; at height 568, y 600 becomes
    // about 511.
    const double down = std::min(1.0, height() / defaultHeight);
    return Rect::make(drawn.origin.x * across, drawn.origin.y * down, drawn.size.width * across,
                      drawn.size.height * down);
}

Rect Screen::across(Rect drawn) const {
    const double scale = layoutScale();
    return Rect::make(drawn.origin.x * scale, drawn.origin.y, drawn.size.width * scale, drawn.size.height);
}

}  // namespace kit
