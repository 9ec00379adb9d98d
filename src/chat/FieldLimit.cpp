/*
 * Cuts a field's text to a limit, either while an edit is being decided or after it has landed.
 */
#include "chat/FieldLimit.h"

#include "kit/ui/Utf16.h"

bool FieldLimit::allowsChange(kit::TextField& field, kit::Range range, const std::string& replacement,
                              std::size_t limit) {
    if (field.hasMarkedText()) {
        return true;
    }
    std::string wouldBe = kit::Utf16::replace(field.text(), range, replacement);
    if (kit::Utf16::length(wouldBe) <= limit) {
        return true;
    }
    // With limit 5, "xyz" added to "abcd" leaves "abcdx"; returning false keeps the field from
    // applying the edit a second time.
    field.setText(kit::Utf16::prefix(wouldBe, limit));
    return false;
}

void FieldLimit::clamp(kit::TextField& field, std::size_t limit) {
    if (!field.hasMarkedText() && kit::Utf16::length(field.text()) > limit) {
        field.setText(kit::Utf16::prefix(field.text(), limit));
    }
}
