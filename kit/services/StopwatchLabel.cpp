/*
 * Adds up counted time as finished stretches in counted_ plus the running one since startedAt_,
 * which is empty while paused. Changes to either go through refresh, which rewrites the text and
 * replaces the one-shot timer.
 */
#include "kit/services/StopwatchLabel.h"

#include <cmath>
#include <cstdio>

namespace kit {

StopwatchLabel::StopwatchLabel(Rect frame) : Label(frame) {
    setText(format(0));
}

StopwatchLabel::~StopwatchLabel() {
    // The timer's callback holds a raw this, so it must not fire after the label is gone.
    if (tick_) {
        tick_->invalidate();
    }
}

std::string StopwatchLabel::format(double seconds) {
    // Negative counts show as zero; 3661.9 gives 01:01:01.
    long long whole = static_cast<long long>(std::floor(std::max(seconds, 0.0)));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

double StopwatchLabel::timeCounted() const {
    return counted_ + (startedAt_ ? RunLoop::main().now() - *startedAt_ : 0.0);
}

void StopwatchLabel::start() {
    if (!startedAt_) {
        startedAt_ = RunLoop::main().now();
        refresh();
    }
}

void StopwatchLabel::pause() {
    if (startedAt_) {
        // Must come before startedAt_ is cleared, or the running stretch would be lost.
        counted_ = timeCounted();
        startedAt_.reset();
        refresh();
    }
}

void StopwatchLabel::reset() {
    counted_ = 0;
    if (startedAt_) {
        startedAt_ = RunLoop::main().now();
    }
    refresh();
}

void StopwatchLabel::addTimeCounted(double seconds) {
    counted_ += seconds;
    refresh();
}

// Shows the count and, while counting, wakes up when the next whole second is reached.
void StopwatchLabel::refresh() {
    if (tick_) {
        tick_->invalidate();
        tick_.reset();
    }
    // A tick lands on the whole second up to the clock's rounding.
    double counted = timeCounted() + 1e-6;
    setText(format(counted));
    if (startedAt_) {
        // At 2.25 seconds counted the wait is about 0.75.
        double untilNextSecond = std::floor(counted) + 1 - counted;
        tick_ = Timer::scheduled(untilNextSecond, false, [this](Timer&) { refresh(); });
    }
}

}  // namespace kit
