#include "kit/ui/Label.h"

#include "kit/ui/TextMetrics.h"

namespace kit {

void Label::setText(std::string text) {
    text_ = std::move(text);
    colors_.clear();
}

void Label::setAttributedText(std::string text, std::vector<ColorRange> colors) {
    text_ = std::move(text);
    colors_ = std::move(colors);
}

Size Label::textSize(double maxWidth) const {
    return TextMetrics::sizeOfText(text_, fontSize, maxWidth, numberOfLines);
}

void Label::sizeToFit() {
    Rect current = frame();
    setFrame(Rect{current.origin, textSize()});
}

}  // namespace kit
