/*
 * Draws and measures multi-line text inside fixed insets, and passes the editing hooks of
 * TextInput on to a delegate. The delegate is held weakly and locked for each call; when there is
 * none, or it is gone, edits are allowed and callbacks are skipped.
 */
#include "kit/ui/TextView.h"

#include <algorithm>

#include "kit/ui/GraphicsContext.h"
#include "kit/ui/TextMetrics.h"
#include "kit/ui/TextPainter.h"

namespace kit {

namespace {

// The platform's text container keeps a small inset around the text.
constexpr double verticalInset = 8;
constexpr double horizontalInset = 5;

}  // namespace

void TextView::drawContent(GraphicsContext& context) const {
    TextStyle style = textStyle();
    style.numberOfLines = 0;
    style.placement = TextStyle::Placement::Top;
    context.saveState();
    // All lines are drawn however tall the text is, so the clip is what stops them at the view's
    // edge.
    context.clipToRect(bounds());
    TextPainter::draw(context, displayText(),
                      bounds().insetBy({verticalInset, horizontalInset, verticalInset, horizontalInset}),
                      style);
    context.restoreState();
}

double TextView::contentHeight() const {
    // Kept at 1 or more because the metric reads a width of 0 or less as unlimited, which would
    // measure a very narrow view as unwrapped.
    double width = std::max(1.0, bounds().size.width - 2 * horizontalInset);
    // Empty text would have no height; the space gives it one line, 20.4 + 16 = 36.4 at font size
    // 17.
    std::string measured = text().empty() ? std::string(" ") : text();
    if (measured.back() == '\n') {
        measured += " ";
    }
    return TextMetrics::sizeOfText(measured, fontSize, width).height + 2 * verticalInset;
}

bool TextView::shouldBeginEditing() {
    if (!editable) {
        return false;
    }
    auto listener = delegate.lock();
    return !listener || listener->textViewShouldBeginEditing(*this);
}

void TextView::didBeginEditing() {
    if (auto listener = delegate.lock()) {
        listener->textViewDidBeginEditing(*this);
    }
}

void TextView::didEndEditing() {
    if (auto listener = delegate.lock()) {
        listener->textViewDidEndEditing(*this);
    }
}

bool TextView::shouldChange(Range range, const std::string& replacement) {
    auto listener = delegate.lock();
    return !listener || listener->shouldChangeTextInRange(*this, range, replacement);
}

void TextView::didChange() {
    if (auto listener = delegate.lock()) {
        listener->textViewDidChange(*this);
    }
    // The base posts the notification, so its observers run after the delegate has handled the
    // change.
    TextInput::didChange();
}

}  // namespace kit
