/*
 * Runs the action only for a matching swipe on an enabled, attached recogniser.
 */
#include "kit/ui/SwipeGestureRecognizer.h"

namespace kit {

bool SwipeGestureRecognizer::swipe(Direction swiped) {
    if (swiped != direction || !enabled || !view_ || !action_) {
        return false;
    }
    action_(*this);
    return true;
}

}  // namespace kit
