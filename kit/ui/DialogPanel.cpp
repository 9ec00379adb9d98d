/*
 * Stacks labels and hairlines into one panel view from top to bottom. Each call that adds
 * something places it at the running height and then moves that height past it, so calls must come
 * in the order the rows should appear. The panel gets its frame only in finish, when the total
 * height is known.
 */
#include "kit/ui/DialogPanel.h"

#include "kit/ui/Label.h"
#include "kit/ui/TextMetrics.h"

namespace kit {

namespace {

constexpr double cornerRadius = 13;
constexpr double hairline = 0.5;
constexpr double sidePadding = 16;
const Color panelWhite = Color::rgba(0.97, 0.97, 0.97);
const Color hairlineGray = Color::rgba(0.8, 0.8, 0.8);

}  // namespace

const Color DialogPanel::buttonBlue = Color::rgba(0, 0.48, 1);

DialogPanel::DialogPanel(double width) : panel_(std::make_shared<View>()), width_(width) {
    panel_->backgroundColor = panelWhite;
    panel_->cornerRadius = cornerRadius;
    panel_->clipsToBounds = true;
}

void DialogPanel::addText(const std::string& text, double fontSize, bool bold, const Color& color,
                          double padding) {
    // An empty text takes no room, not even its padding.
    if (text.empty()) {
        return;
    }
    height_ += padding;
    // The height is measured for text wrapped to this width: a panel of 270 leaves 270 - 32 = 238.
    const double width = width_ - 2 * sidePadding;
    auto label = std::make_shared<Label>(
        Rect::make(sidePadding, height_, width, TextMetrics::sizeOfText(text, fontSize, width).height));
    label->setText(text);
    label->fontSize = fontSize;
    label->boldFont = bold;
    label->textColor = color;
    label->textAlignment = TextAlignment::Center;
    label->numberOfLines = 0;
    panel_->addSubview(label);
    height_ = label->frame().maxY();
}

void DialogPanel::addButton(const std::string& title, double rowHeight, bool bold, const Color& color) {
    // The hairline lies on the row's top edge and adds no height: at 100 with a row of 44, both
    // start at 100 and the next row at 144.
    addHairline(Rect::make(0, height_, width_, hairline));
    panel_->addSubview(row(title, Rect::make(0, height_, width_, rowHeight), bold, color));
    height_ += rowHeight;
}

void DialogPanel::addButtonPair(const std::string& first, const std::string& second, double rowHeight) {
    const double half = width_ / 2;
    addHairline(Rect::make(0, height_, width_, hairline));
    addHairline(Rect::make(half, height_, hairline, rowHeight));
    panel_->addSubview(row(first, Rect::make(0, height_, half, rowHeight), true, buttonBlue));
    panel_->addSubview(row(second, Rect::make(half, height_, half, rowHeight), false, buttonBlue));
    height_ += rowHeight;
}

std::shared_ptr<View> DialogPanel::row(const std::string& title, Rect frame, bool bold, const Color& color) {
    auto label = std::make_shared<Label>(frame);
    label->setText(title);
    label->boldFont = bold;
    label->textColor = color;
    label->textAlignment = TextAlignment::Center;
    return label;
}

void DialogPanel::addHairline(Rect frame) {
    auto line = std::make_shared<View>(frame);
    line->backgroundColor = hairlineGray;
    panel_->addSubview(line);
}

std::shared_ptr<View> DialogPanel::finish() {
    // The same view is returned, not a copy; anything added later lies outside this frame until
    // finish runs again.
    panel_->setFrame(Rect::make(0, 0, width_, height_));
    return panel_;
}

}  // namespace kit
