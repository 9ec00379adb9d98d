#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Numbers from the server turned into integers: a value outside the integer type's range
// clamps to its nearest end instead of being undefined, and NaN reads as 0.
class ClampedNumber {
  public:
    template <class Int>
    static Int of(double value) {
        if (std::isnan(value)) {
            return 0;
        }
        // The largest value may round up to a power of two that is itself out of range.
        constexpr double past = -2.0 * static_cast<double>(std::numeric_limits<Int>::min() / 2);
        if (value >= past) {
            return std::numeric_limits<Int>::max();
        }
        if (value <= static_cast<double>(std::numeric_limits<Int>::min())) {
            return std::numeric_limits<Int>::min();
        }
        return static_cast<Int>(value);
    }

    template <class Int>
    static Int of(std::int64_t value) {
        if (value > std::numeric_limits<Int>::max()) {
            return std::numeric_limits<Int>::max();
        }
        if (value < std::numeric_limits<Int>::min()) {
            return std::numeric_limits<Int>::min();
        }
        return static_cast<Int>(value);
    }
};
