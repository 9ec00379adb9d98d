/*
 * Turns a run's metres and seconds into display texts, with zeros for runs too short to measure.
 */
#include "runs/RunFigures.h"

#include <cstdio>

namespace {

std::string figureText(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

RunFigures RunFigures::of(double sumDistance, double sumTime) {
    if (sumTime == 0 || sumDistance <= 10) {
        return {"0", "0", "0"};
    }
    // 1000 m in 300 s give "12.0", "1.00" and "70".
    return {figureText("%.1f", sumDistance / sumTime * 3.6), figureText("%.2f", sumDistance / 1000),
            figureText("%.0f", sumDistance * 0.07)};
}
