#pragma once

#include "kit/ui/Geometry.h"

namespace kit {

// The device's screen in points. Its size is the setting "screen.width" / "screen.height"
// (375 × 667 when unset), read on every call, so layouts scaled by width / 375 can be tried
// at other widths.
class Screen {
  public:
    static constexpr double defaultWidth = 375;
    static constexpr double defaultHeight = 667;

    static Screen& mainScreen();

    double width() const;
    double height() const;
    Rect bounds() const { return Rect::make(0, 0, width(), height()); }
    // Layouts are drawn for a 375-point-wide phone and scaled by this to the real width.
    double layoutScale() const { return width() / defaultWidth; }
    // A frame drawn for the 375 × 667 phone, on this screen: scaled by width / 375 across, and
    // pressed by height / 667 where the screen is shorter, so what stands above the bottom there
    // stands above it here. The same frame on the 375 × 667 phone.
    Rect fitted(Rect drawn) const;
    // A frame drawn for the 375-point-wide phone, scaled by width / 375 across only: for what
    // keeps its height on every phone (a table's row, a bar).
    Rect across(Rect drawn) const;
    double scale() const { return 2.0; }

  private:
    Screen() = default;
};

}  // namespace kit
