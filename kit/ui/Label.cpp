/*
 * Holds a label's text with its colour ranges and hands both, with the public font and layout
 * fields, to TextMetrics for measuring and TextPainter for drawing.
 */
#include "kit/ui/Label.h"

#include "kit/ui/GraphicsContext.h"
#include "kit/ui/TextMetrics.h"
#include "kit/ui/TextPainter.h"

namespace kit {

void Label::setText(std::string text) {
    text_ = std::move(text);
    // The ranges are positions in the old text and would colour the wrong parts of the new one.
    colors_.clear();
}

void Label::setAttributedText(std::string text, std::vector<ColorRange> colors) {
    text_ = std::move(text);
    colors_ = std::move(colors);
}

Size Label::textSize(double maxWidth) const {
    return TextMetrics::sizeOfText(text_, fontSize, maxWidth, numberOfLines);
}

TextStyle Label::textStyle() const {
    TextStyle style;
    style.fontSize = fontSize;
    style.bold = boldFont;
    style.color = textColor;
    style.colors = colors_;
    style.alignment = textAlignment;
    style.numberOfLines = numberOfLines;
    style.shrinksToFit = adjustsFontSizeToFitWidth;
    return style;
}

void Label::drawContent(GraphicsContext& context) const {
    // Saving and restoring keeps the clip from affecting what is drawn afterwards.
    context.saveState();
    context.clipToRect(bounds());
    TextPainter::draw(context, text_, bounds(), textStyle());
    context.restoreState();
}

void Label::sizeToFit() {
    // Keeps the origin; the width is unlimited, but numberOfLines still applies.
    Rect current = frame();
    setFrame(Rect{current.origin, textSize()});
}

}  // namespace kit
