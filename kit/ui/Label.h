#pragma once

#include <string>
#include <vector>

#include "kit/ui/Range.h"
#include "kit/ui/TextAlignment.h"
#include "kit/ui/TextStyle.h"
#include "kit/ui/View.h"

namespace kit {

// A text on screen. Colour ranges stand for the attributed text screens build to colour a part
// of a label; setting the plain text drops them.
class Label : public View {
  public:
    using ColorRange = TextColorRange;

    // As on the phone, a label lets touches through unless told otherwise.
    explicit Label(Rect frame = {}) : View(frame) { userInteractionEnabled = false; }
    std::string kind() const override { return "label"; }
    std::string displayText() const override { return text_; }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // The text with parts in other colours (UTF-16 ranges).
    void setAttributedText(std::string text, std::vector<ColorRange> colors);
    const std::vector<ColorRange>& colorRanges() const { return colors_; }

    std::string fontName = "System";
    double fontSize = 17;
    bool boldFont = false;
    Color textColor = Color::black();
    TextAlignment textAlignment = TextAlignment::Natural;
    // 0: as many lines as the text needs.
    int numberOfLines = 1;
    bool adjustsFontSizeToFitWidth = false;

    // The size of the text laid out in at most `maxWidth` (0: no limit) and numberOfLines.
    Size textSize(double maxWidth = 0) const;
    void sizeToFit() override;
    TextStyle textStyle() const;

  protected:
    void drawContent(GraphicsContext& context) const override;

  private:
    std::string text_;
    std::vector<ColorRange> colors_;
};

}  // namespace kit
