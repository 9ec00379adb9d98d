/*
 * Reads the system's wall clock as a double, so fractions of a second survive.
 */
#include "kit/foundation/Clock.h"

#include <chrono>

namespace kit {

double SystemClock::now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace kit
