#include "kit/foundation/Timer.h"

#include <algorithm>
#include <cmath>

namespace kit {

Timer::Timer(double interval, bool repeats, Callback callback)
    : interval_(interval), repeats_(repeats), callback_(std::move(callback)) {}

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, Callback callback) {
    std::shared_ptr<Timer> timer(new Timer(std::max(interval, 0.0), repeats, std::move(callback)));
    timer->fireDate_ = RunLoop::main().now();
    timer->arm();
    return timer;
}

void Timer::arm() {
    // A repeating timer of zero interval would never let the loop move on.
    double step = repeats_ ? std::max(interval_, 0.0001) : interval_;
    fireDate_ += step;
    // A repeating timer that fell behind (its application was suspended) fired once for the
    // periods it missed; it goes on from its next time in the future.
    if (const double now = RunLoop::main().now(); repeats_ && fireDate_ <= now) {
        fireDate_ += std::floor((now - fireDate_) / step + 1) * step;
    }
    auto self = shared_from_this();
    token_ = RunLoop::main().schedule(fireDate_, [self] { self->fire(); });
}

void Timer::fire() {
    token_ = 0;
    if (!valid_) {
        return;
    }
    if (repeats_) {
        arm();
    } else {
        valid_ = false;
    }
    auto keepCallback = callback_;
    keepCallback(*this);
    if (!valid_) {
        callback_ = nullptr;
    }
}

void Timer::invalidate() {
    if (!valid_) {
        return;
    }
    valid_ = false;
    if (token_ != 0) {
        RunLoop::main().cancel(token_);
        token_ = 0;
    }
    // Drop what the callback captured; it may hold the timer's owner.
    callback_ = nullptr;
}

}  // namespace kit
