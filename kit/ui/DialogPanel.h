#pragma once

#include <memory>
#include <string>

#include "kit/ui/Color.h"
#include "kit/ui/View.h"

namespace kit {

// How an alert or a sheet looks, built of views so it draws like any screen: a rounded panel
// of centred texts from the top, then rows of buttons each under a hairline.
class DialogPanel {
  public:
    static const Color buttonBlue;

    explicit DialogPanel(double width);

    // A wrapping text, `padding` below what stands above it.
    void addText(const std::string& text, double fontSize, bool bold, const Color& color, double padding);
    void addSpace(double height) { height_ += height; }
    // One button across the panel.
    void addButton(const std::string& title, double rowHeight, bool bold, const Color& color);
    // Two buttons side by side, the first in bold (an alert's cancel and its one other button).
    void addButtonPair(const std::string& first, const std::string& second, double rowHeight);
    // The panel with its height, its top left at the origin.
    std::shared_ptr<View> finish();

  private:
    std::shared_ptr<View> row(const std::string& title, Rect frame, bool bold, const Color& color);
    void addHairline(Rect frame);

    std::shared_ptr<View> panel_;
    double width_;
    double height_ = 0;
};

}  // namespace kit
