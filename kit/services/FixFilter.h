#pragma once

#include <optional>

#include "kit/services/Location.h"

namespace kit {

// What a started location service passes on of the receiver's fixes: a fix at least as
// accurate as the desired accuracy (any fix when the best is asked for), and, with a distance
// filter, only once it lies that many metres from the last fix passed on. Restarting forgets
// the last fix, so the first fix after a start always passes.
class FixFilter {
  public:
    bool admits(const Location& fix, double distanceFilter, double desiredAccuracy);
    void restart() { lastPassed_.reset(); }

  private:
    std::optional<Location> lastPassed_;
};

}  // namespace kit
