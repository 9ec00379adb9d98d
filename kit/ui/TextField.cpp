/*
 * Draws a one-line field and passes its editing events to the delegate. The delegate is held
 * weakly and locked for each call; without one, editing and every change are allowed and the
 * notices go nowhere.
 */
#include "kit/ui/TextField.h"

#include "kit/ui/GraphicsContext.h"
#include "kit/ui/TextPainter.h"

namespace kit {

namespace {

// The platform's rounded field: a thin grey edge, the text kept off it.
constexpr double borderInset = 7;
constexpr double borderRadius = 5;
constexpr double edgeWidth = 0.5;
const Color borderGray = Color::rgba(0.8, 0.8, 0.8);

}  // namespace

void TextField::drawContent(GraphicsContext& context) const {
    const double inset = borderless ? 0 : borderInset;
    if (!borderless) {
        context.strokeBorder(bounds(), edgeWidth, borderRadius, borderGray);
    }
    // A copy, so the placeholder's colour does not stay with the field.
    TextStyle style = textStyle();
    const bool showsPlaceholder = text().empty();
    if (showsPlaceholder) {
        style.color = placeholderColor;
    }
    // The clip keeps long text inside the field, and restoring the state lifts it for whatever is
    // drawn next.
    context.saveState();
    context.clipToRect(bounds());
    // The text shown comes from displayText, while emptiness is judged by text. A bordered field
    // 100 wide leaves 86 for it.
    TextPainter::draw(context, showsPlaceholder ? placeholder : displayText(),
                      bounds().insetBy({0, inset, 0, inset}), style);
    context.restoreState();
}

void TextField::pressReturn() {
    if (auto listener = delegate.lock()) {
        listener->textFieldShouldReturn(*this);
    }
}

bool TextField::shouldBeginEditing() {
    auto listener = delegate.lock();
    return !listener || listener->textFieldShouldBeginEditing(*this);
}

void TextField::didBeginEditing() {
    if (auto listener = delegate.lock()) {
        listener->textFieldDidBeginEditing(*this);
    }
}

void TextField::didEndEditing() {
    if (auto listener = delegate.lock()) {
        listener->textFieldDidEndEditing(*this);
    }
}

bool TextField::shouldChange(Range range, const std::string& replacement) {
    auto listener = delegate.lock();
    return !listener || listener->shouldChangeCharactersInRange(*this, range, replacement);
}

}  // namespace kit
