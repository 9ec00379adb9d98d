/*
 * Keeps the text, caret, composition and focus that a field or text view edits. Typing, composing
 * and deleting each work out a range and hand it to edit(), which asks shouldChange() before
 * touching anything and calls didChange() last. setText() bypasses that path. Gaining and losing
 * focus are reported to the shared Keyboard before the subclass hooks run.
 */
#include "kit/ui/TextInput.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/Utf16.h"

namespace kit {

TextInput::~TextInput() {
    Keyboard::shared().forget(this);
}

void TextInput::setText(std::string text) {
    text_ = std::move(text);
    marked_.reset();
    // Counted in UTF-16 units of the new text, so text_ must be assigned first: "a😀" is 5 bytes
    // but puts the caret at 3.
    selection_ = {Utf16::length(text_), 0};
}

TextStyle TextInput::textStyle() const {
    TextStyle style;
    style.fontSize = fontSize;
    style.color = textColor;
    style.alignment = textAlignment;
    return style;
}

std::string TextInput::displayText() const {
    if (!secureTextEntry) {
        return text_;
    }
    std::string dots;
    for (std::size_t i = 0; i < Utf16::characters(text_).size(); ++i) {
        dots += "\u2022";
    }
    return dots;
}

// Clamps instead of failing: in a text of length 5, {3, 10} becomes {3, 2} and {9, 1} becomes {5,
// 0}. As start never exceeds length, the subtraction cannot wrap around.
void TextInput::setSelectedRange(Range range) {
    std::size_t length = Utf16::length(text_);
    std::size_t start = std::min(range.location, length);
    selection_ = {start, std::min(range.length, length - start)};
}

bool TextInput::becomeFirstResponder() {
    if (firstResponder_) {
        return true;
    }
    if (!enabled || !shouldBeginEditing()) {
        return false;
    }
    // Set before calling out, so a nested call from a hook returns at the first check.
    firstResponder_ = true;
    Keyboard::shared().focus(*this);
    didBeginEditing();
    return true;
}

bool TextInput::resignFirstResponder() {
    if (!firstResponder_) {
        return true;
    }
    if (marked_) {
        marked_.reset();
    }
    firstResponder_ = false;
    Keyboard::shared().unfocus(*this);
    didEndEditing();
    return true;
}

// An existing composition takes precedence over the selection, so composing "n" and then "ni"
// leaves "ni", not "nni".
bool TextInput::setMarkedText(const std::string& composition) {
    return edit(marked_.value_or(selection_), composition, true);
}

void TextInput::unmarkText() {
    if (marked_) {
        marked_.reset();
        didChange();
    }
}

bool TextInput::insertText(const std::string& typed) {
    return edit(marked_.value_or(selection_), typed, false);
}

bool TextInput::deleteBackward() {
    Range range = selection_;
    if (range.length == 0) {
        if (range.location == 0) {
            return false;
        }
        std::string before = Utf16::substring(text_, {0, range.location});
        std::vector<std::string> characters = Utf16::characters(before);
        // Removes a whole character: with the caret at 3 in "a😀" the last one is 2 units long,
        // giving the range {1, 2}.
        std::size_t last = characters.empty() ? 1 : Utf16::length(characters.back());
        range = {range.location - last, last};
    }
    return edit(range, "", false);
}

bool TextInput::edit(Range range, const std::string& replacement, bool composing) {
    if (!shouldChange(range, replacement)) {
        return false;
    }
    text_ = Utf16::replace(text_, range, replacement);
    std::size_t inserted = Utf16::length(replacement);
    selection_ = {range.location + inserted, 0};
    // An empty composition leaves no marked range. Composing "xyz" over {1, 2} marks {1, 3} and
    // puts the caret at 4.
    if (composing && inserted > 0) {
        marked_ = Range{range.location, inserted};
    } else {
        marked_.reset();
    }
    setSelectedRange(selection_);
    didChange();
    return true;
}

void TextInput::didChange() {
    NotificationCenter::defaultCenter().postNotificationName(textDidChangeNotificationName(),
                                                             notificationObject());
}

}  // namespace kit
