/*
 * Tracks which text input has the keyboard and announces each change with the frame the keyboard
 * will end in. The frame is computed from the screen and the height setting each time, so a
 * changed setting counts from the next call.
 */
#include "kit/ui/Keyboard.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/ProcessMemory.h"
#include "kit/foundation/Settings.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TextInput.h"

namespace kit {

Keyboard& Keyboard::shared() {
    static ProcessLocal<Keyboard> keyboard([] { return Keyboard(); });
    return *keyboard;
}

double Keyboard::height() const {
    const Value& value = Settings::shared().value("keyboard.height");
    return value.isNil() ? defaultHeight : value.floatValue();
}

Rect Keyboard::endFrame(bool shown) const {
    const Screen& screen = Screen::mainScreen();
    // On a screen 568 points high with the default height, the top is 352 when shown and 568, just
    // below the screen, when hidden.
    double top = shown ? screen.height() - height() : screen.height();
    return Rect::make(0, top, screen.width(), height());
}

Rect Keyboard::endFrameOf(const Value& userInfo) {
    // Reads the same keys that announce writes; the two must change together.
    const Value& frame = userInfo["frameEnd"];
    return Rect::make(frame["x"].floatValue(), frame["y"].floatValue(), frame["width"].floatValue(),
                      frame["height"].floatValue());
}

void Keyboard::focus(TextInput& input) {
    if (responder_ == &input) {
        return;
    }
    if (responder_) {
        // The old input resigns while it is still the responder, since unfocus ignores any other
        // input.
        responder_->resignFirstResponder();
    }
    responder_ = &input;
    announce(true);
}

void Keyboard::unfocus(TextInput& input) {
    if (responder_ != &input) {
        return;
    }
    // Cleared before the announcement, so observers already find isShown() false.
    responder_ = nullptr;
    announce(false);
}

void Keyboard::resignWithin(View& root) {
    if (responder_ && responder_->isDescendantOf(root)) {
        responder_->resignFirstResponder();
    }
}

void Keyboard::forget(const TextInput* input) {
    // A null input forgets whichever responder there is.
    if (!input || responder_ == input) {
        responder_ = nullptr;
    }
}

void Keyboard::announce(bool shown) const {
    Rect frame = endFrame(shown);
    Value::Dictionary end{{"x", frame.origin.x},
                          {"y", frame.origin.y},
                          {"width", frame.size.width},
                          {"height", frame.size.height}};
    Value userInfo(Value::Dictionary{{"frameEnd", Value(end)}, {"duration", 0.25}});
    NotificationCenter::defaultCenter().postNotificationName(
        shown ? willShowNotification : willHideNotification, Value(), userInfo);
}

}  // namespace kit
