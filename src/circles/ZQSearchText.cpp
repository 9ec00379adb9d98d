/*
 * Guards a text field in two stages. shouldChangeCharactersInRange judges an edit before it is
 * made, and textfieldDidChange counts the text afterwards and has it cut if it is too long. They
 * share canedit: a count below the maximum sets it, a count at or above clears it, and while it is
 * set an edit that is too long may pass, to be cut in the second stage.
 */
#include "circles/ZQSearchText.h"

#include <algorithm>

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Utf16.h"
#include "ui/ComposeCount.h"

namespace {

constexpr char32_t firstEmojiPlaneCode = 0x1D000;
constexpr char32_t lastEmojiPlaneCode = 0x1F77F;
constexpr char16_t enclosingKeycap = 0x20E3;
constexpr char16_t singleUnitEmoji[] = {0x00A9, 0x00AE, 0x231A, 0x2934, 0x2935, 0x2B05,
                                        0x2B06, 0x2B07, 0x2B1B, 0x2B1C, 0x2B50, 0x2B55,
                                        0x3030, 0x303D, 0x3297, 0x3298, 0x3299};

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isEmojiSequence(const std::u16string& sequence) {
    if (sequence.empty()) {
        return false;
    }
    const char16_t first = sequence[0];
    if (isHighSurrogate(first)) {
        // A high surrogate without its partner cannot be decoded, so it does not count as emoji.
        if (sequence.size() < 2) {
            return false;
        }
        // Joins a surrogate pair into one code point: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600, which lies within the range.
        const char32_t code = 0x10000 + ((static_cast<char32_t>(first) - 0xD800) << 10) +
                              (static_cast<char32_t>(sequence[1]) - 0xDC00);
        return code >= firstEmojiPlaneCode && code <= lastEmojiPlaneCode;
    }
    if (std::find(std::begin(singleUnitEmoji), std::end(singleUnitEmoji), first) !=
        std::end(singleUnitEmoji)) {
        return true;
    }
    return sequence.size() >= 2 && sequence[1] == enclosingKeycap;
}

}  // namespace

std::shared_ptr<ZQSearchText> ZQSearchText::initWithSearchText(std::shared_ptr<kit::TextField> searchText,
                                                               std::int64_t maxCount) {
    // The constructor is private, so make_shared cannot be used. The shared_ptr must exist before
    // addTextObserver runs, as shared_from_this throws without an owner.
    std::shared_ptr<ZQSearchText> controller(new ZQSearchText(std::move(searchText), maxCount));
    controller->searchText->delegate = controller;
    controller->addTextObserver();
    return controller;
}

void ZQSearchText::addTextObserver() {
    removeTextObserver();
    // A strong pointer in the stored block would keep the controller alive for as long as the
    // observation lasts.
    std::weak_ptr<ZQSearchText> weak = weak_from_this();
    kit::NotificationCenter::defaultCenter().addObserver(
        shared_from_this(), kit::TextField::textDidChangeNotification,
        [weak](const kit::Notification&) {
            if (auto controller = weak.lock()) {
                controller->textfieldDidChange();
            }
        },
        searchText->notificationObject());
}

void ZQSearchText::removeTextObserver() {
    kit::NotificationCenter::defaultCenter().removeObserver(this, kit::TextField::textDidChangeNotification);
}

void ZQSearchText::report(std::int64_t code) const {
    if (searchTextBlock) {
        searchTextBlock(code);
    }
}

void ZQSearchText::textFieldDidBeginEditing(kit::TextField&) {
    report(editingBegan);
}

void ZQSearchText::textFieldDidEndEditing(kit::TextField&) {
    report(editingEnded);
}

bool ZQSearchText::textFieldShouldReturn(kit::TextField& field) {
    field.resignFirstResponder();
    return true;
}

bool ZQSearchText::shouldChangeCharactersInRange(kit::TextField& field, kit::Range range,
                                                 const std::string& replacementString) {
    // Only a lone newline is caught here; pasted text that contains one goes on to the checks
    // below.
    if (replacementString == "\n") {
        report(textChanged);
        return false;
    }
    if (isContainsEmoji(replacementString)) {
        return false;
    }
    // Measures the text as it would stand after the edit, so replaced characters free their room:
    // with a maximum of 10, a full field with three units selected accepts three new ones.
    const std::string result = kit::Utf16::replace(field.text(), range, replacementString);
    if (static_cast<std::int64_t>(kit::Utf16::length(result)) <= maxCount) {
        canedit = true;
        return true;
    }
    // A longer text gets through once, and is cut back when it has changed.
    return canedit;
}

void ZQSearchText::textfieldDidChange() {
    // Text still being composed by an input method counts as 0, so it is not cut before it is
    // committed.
    const std::int32_t count = searchText->hasMarkedText() ? 0 : quanquanCountWord(searchText->text());
    // With a maximum of 10, the tenth unit is accepted but not reported and clears canedit, so an
    // eleventh is refused. Pasting 5 onto 8 passes while canedit is set and is then cut back.
    if (count < maxCount) {
        report(textChanged);
        canedit = true;
    } else {
        canedit = false;
    }
}

std::int32_t ZQSearchText::quanquanCountWord(const std::string& text) {
    // The cut goes into the observed field whatever text was passed in, so callers should pass
    // that field's own text.
    return static_cast<std::int32_t>(
        ComposeCount::of(text, maxCount, [this](const std::string& cut) { searchText->setText(cut); }));
}

bool ZQSearchText::isContainsEmoji(const std::string& text) {
    // Split first, because isEmojiSequence looks only at the start of what it is given.
    for (const std::string& character : kit::Utf16::characters(text)) {
        if (isEmojiSequence(kit::Utf16::fromUtf8(character))) {
            return true;
        }
    }
    return false;
}
