#include "kit/ui/Screen.h"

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

}  // namespace kit
