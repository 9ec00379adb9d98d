#pragma once

#include "kit/foundation/Value.h"
#include "kit/ui/Geometry.h"

namespace kit {

class TextInput;
class View;

// The system keyboard: it comes up for the text input that becomes first responder and goes
// down when that input resigns. Announced on the default notification centre as
// "KeyboardWillShowNotification" / "KeyboardWillHideNotification" with the end frame in the
// user info. Its height is the setting "keyboard.height" (216 points when unset).
class Keyboard {
  public:
    static constexpr const char* willShowNotification = "KeyboardWillShowNotification";
    static constexpr const char* willHideNotification = "KeyboardWillHideNotification";
    static constexpr double defaultHeight = 216;

    static Keyboard& shared();

    TextInput* firstResponder() const { return responder_; }
    bool isShown() const { return responder_ != nullptr; }
    double height() const;
    // Where the keyboard stands when shown (the bottom of the screen) or ends when hidden.
    Rect endFrame(bool shown) const;
    // The end frame carried by a will-show / will-hide notification.
    static Rect endFrameOf(const Value& userInfo);

    // Called by text inputs. Taking the focus resigns the input that had it.
    void focus(TextInput& input);
    void unfocus(TextInput& input);
    // Resigns the first responder when it lies in the view's tree.
    void resignWithin(View& root);
    // Forgets the first responder without telling anyone (an input going away, a test reset).
    void forget(const TextInput* input);

  private:
    Keyboard() = default;
    void announce(bool shown) const;

    TextInput* responder_ = nullptr;
};

}  // namespace kit
