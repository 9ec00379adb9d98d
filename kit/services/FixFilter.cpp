/*
 * Decides by accuracy, then by distance from the last admitted fix, whether a fix goes on; a
 * rejected fix leaves that reference unmoved.
 */
#include "kit/services/FixFilter.h"

namespace kit {

bool FixFilter::admits(const Location& fix, double distanceFilter, double desiredAccuracy) {
    if (desiredAccuracy > 0 && fix.horizontalAccuracy > desiredAccuracy) {
        return false;
    }
    if (distanceFilter > 0 && lastPassed_ && fix.distanceFrom(*lastPassed_) < distanceFilter) {
        return false;
    }
    lastPassed_ = fix;
    return true;
}

}  // namespace kit
