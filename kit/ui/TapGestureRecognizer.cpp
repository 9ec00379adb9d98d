/*
 * Runs the action of an enabled, attached recognizer on a tap.
 */
#include "kit/ui/TapGestureRecognizer.h"

namespace kit {

bool TapGestureRecognizer::tap() {
    if (!enabled || !view_ || !action_) {
        return false;
    }
    action_(*this);
    return true;
}

}  // namespace kit
