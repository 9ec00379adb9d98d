/*
 * Stacks the non-empty preview lines as labels and returns the height they take, 0 when there are
 * none. Each call replaces the earlier labels.
 */
#include "posts/ZQNoteReplyView.h"

#include "kit/ui/Label.h"
#include "kit/ui/Screen.h"
#include "posts/NoteTextMeasure.h"
#include "ui/ColorHex.h"

namespace {

constexpr double fontSize = 13;
constexpr double lineGap = 5;
constexpr int maxLines = 1000;

}  // namespace

double ZQNoteReplyView::setUpReplyLabelItems(const std::vector<std::string>& items) {
    itemsArray = items;
    for (auto view : std::vector(subviews())) {
        view->removeFromSuperview();
    }
    double y = 0;
    for (const std::string& text : itemsArray) {
        if (!text.empty()) {
            y = addLine(text, y);
        }
    }
    return y;
}

// Returns where the next line starts. A text 16 high at y 0 fills 2 to 18 and returns 21, so the
// gap of 5 is split into 2 above and 3 below.
double ZQNoteReplyView::addLine(const std::string& text, double y) {
    const double width = kit::Screen::mainScreen().width() - 20;
    const double height = NoteTextMeasure::boundingHeight(text, fontSize, width, 0);
    auto label = make<kit::Label>(kit::Rect::make(0, y + 2, width, height));
    label->numberOfLines = maxLines;
    label->fontName = "Helvetica";
    label->fontSize = fontSize;
    label->textColor = ColorHex::colorWithHexString("444444");
    label->setText(text);
    addSubview(label);
    return y + height + lineGap;
}
