/*
 * Keeps a button's titles, colours and pictures in one map per kind of value, keyed by state, and
 * paints the button from them. The flags inherited from Control are reduced to a single state, the
 * values are looked up for that state, and drawing lays out what comes back. Nothing is cached, so
 * a changed flag or value shows at the next drawing.
 */
#include "kit/ui/Button.h"

#include <algorithm>

#include "kit/ui/GraphicsContext.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/TextMetrics.h"
#include "kit/ui/TextPainter.h"

namespace kit {

template <class T>
T Button::lookup(const std::map<State, T>& values, State state) {
    auto found = values.find(state);
    if (found == values.end()) {
        found = values.find(State::Normal);
    }
    // With no normal entry either, the result is a default-made value: an empty title or a null
    // picture.
    return found == values.end() ? T{} : found->second;
}

void Button::setTitle(std::string title, State state) {
    // An empty title is still an entry, so it hides the normal title for that state.
    titles_[state] = std::move(title);
}
void Button::setTitleColor(Color color, State state) {
    titleColors_[state] = color;
}
// No picture for a state means the state shows the normal one, as on the platform.
void Button::setImage(std::shared_ptr<Image> image, State state) {
    if (image) {
        images_[state] = std::move(image);
    } else {
        images_.erase(state);
    }
}

void Button::setBackgroundImage(std::shared_ptr<Image> image, State state) {
    if (image) {
        backgroundImages_[state] = std::move(image);
    } else {
        backgroundImages_.erase(state);
    }
}
void Button::setImageNamed(const std::string& name, State state) {
    setImage(Image::named(name), state);
}
void Button::setBackgroundImageNamed(const std::string& name, State state) {
    setBackgroundImage(Image::named(name), state);
}

std::string Button::title(State state) const {
    return lookup(titles_, state);
}
std::shared_ptr<Image> Button::image(State state) const {
    return lookup(images_, state);
}
std::shared_ptr<Image> Button::backgroundImage(State state) const {
    return lookup(backgroundImages_, state);
}

Color Button::currentTitleColor() const {
    // The search is written out because lookup would end in a default Color, whose alpha of 0
    // would make the title invisible.
    auto found = titleColors_.find(state());
    if (found == titleColors_.end()) {
        found = titleColors_.find(State::Normal);
    }
    return found == titleColors_.end() ? Color::white() : found->second;
}

void Button::drawContent(GraphicsContext& context) const {
    const Rect area = bounds();
    if (auto background = currentBackgroundImage()) {
        context.drawImage(*background, area);
    }
    Size picture;
    std::shared_ptr<Image> image = currentImage();
    if (image) {
        const Size own = image->size();
        const bool tooLarge = own.width > area.width() || own.height > area.height();
        picture =
            ImageView::placedRect(own, area, tooLarge ? ContentMode::ScaleAspectFit : ContentMode::Center)
                .size;
    }
    const std::string title = currentTitle();
    const double titleWidth =
        std::min(TextMetrics::widthOfText(title, titleFontSize), std::max(0.0, area.width() - picture.width));
    // With bounds from 0 to 100, a picture 20 wide and a title 40 wide, left is 50 - 30 = 20: the
    // picture covers 20 to 40 and the title 40 to 80.
    const double left = area.midX() - (picture.width + titleWidth) / 2;
    if (image) {
        context.drawImage(*image,
                          Rect::make(left, area.midY() - picture.height / 2, picture.width, picture.height));
    }
    TextStyle style;
    style.fontSize = titleFontSize;
    style.color = currentTitleColor();
    style.alignment = TextAlignment::Center;
    context.saveState();
    context.clipToRect(area);
    TextPainter::draw(context, title,
                      Rect::make(left + picture.width, area.minY(), titleWidth, area.height()), style);
    context.restoreState();
}

// The order of the tests is the priority: a disabled button is Disabled whatever else is set, and
// a selected one being pressed is Highlighted.
Button::State Button::state() const {
    if (!enabled) {
        return State::Disabled;
    }
    if (highlighted) {
        return State::Highlighted;
    }
    return selected ? State::Selected : State::Normal;
}

}  // namespace kit
