#include "runs/RunFigures.h"

#include <cstdio>

namespace {

std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

RunFigures RunFigures::of(double sumDistance, double sumTime) {
    if (sumTime == 0 || sumDistance <= 10) {
        return {"0", "0", "0"};
    }
    return {formatted("%.1f", sumDistance / sumTime * 3.6), formatted("%.2f", sumDistance / 1000),
            formatted("%.0f", sumDistance * 0.07)};
}
