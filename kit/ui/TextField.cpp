#include "kit/ui/TextField.h"

namespace kit {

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
